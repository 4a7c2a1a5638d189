/*
 * Checks the shortening of a dotted version text to its first two numbers.
 */
#include "core_interface/xml/PmmlVersion.h"

#include <gtest/gtest.h>

using MCQuillon_931::VersionNumberText;

TEST(PmmlVersionTest, KeepsLeadingMajorMinorOfDottedVersions) {
    const std::pair<const char*, const char*> rows[] = {
        {"4.4.1", "4.4"},     {"4.3.0.2", "4.3"},
        {"10.12.3", "10.12"}, {"4.3", "4.3"},
        {"4", "4"},           {"3.1", "3.1"},
        {"abc", "abc"},       {"4.x", "4.x"},
        {"4.4.x", "4.4.x"},   {"", ""},
        {"4..1", "4..1"},     {" 4.4.1", " 4.4.1"},
        {"-4.4.1", "-4.4.1"}, {"4.4.1.", "4.4.1."},
    };
    for (const auto& [text, number] : rows)
        EXPECT_EQ(VersionNumberText(text), number) << "version text '" << text << "'";
}
