/*
 * Checks how a version text is split into a major and a minor number while the text itself is kept
 * unchanged.
 */
#include "core_interface/models/VersionInfo.h"

#include <gtest/gtest.h>

namespace {

// A part that is absent or no number counts as 0, and parts after the second are ignored. A major
// number too large for int stops at 2147483647, and the minor after it is still read as 1.
TEST(VersionInfoTest, LeadingNumbersOfTheText) {
    const struct {
        const char* text;
        int major, minor;
    } rows[] = {
        {"4.3", 4, 3},
        {"4.4.1", 4, 4},
        {"3", 3, 0},
        {" 2.0", 2, 0},
        {"", 0, 0},
        {"x.y", 0, 0},
        {"99999999999.1", 2147483647, 1},
    };
    for (const auto& row : rows) {
        const VersionInfo version(row.text);
        EXPECT_EQ(version.GetVersionString(), row.text);
        EXPECT_EQ(version.GetMajorVersion(), row.major) << row.text;
        EXPECT_EQ(version.GetMinorVersion(), row.minor) << row.text;
    }
}

} // namespace
