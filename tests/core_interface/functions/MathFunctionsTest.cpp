// log10, ln, sqrt, abs, exp, pow, threshold, floor, ceil, round: values
// from their definitions, domain errors and overflows as invalid results.

#include "DerivedFieldHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(MathFunctionsTest, ComputesAsDefinedAndRefusesResultsOutsideTheDoubles) {
    const struct {
        const char* function;
        const char* x;
        const char* y; // second argument, or null
        const char* expected;
    } rows[] = {
        {"log10", "100", nullptr, "2"},
        {"log10", "0", nullptr, "invalid"},
        {"ln", "1", nullptr, "0"},
        {"ln", "-1", nullptr, "invalid"},
        {"sqrt", "2.25", nullptr, "1.5"},
        {"sqrt", "-1", nullptr, "invalid"},
        {"abs", "-3", nullptr, "3"},
        {"exp", "0", nullptr, "1"},
        {"exp", "1000", nullptr, "invalid"},
        {"pow", "2", "10", "1024"},
        {"pow", "-8", "0.5", "invalid"},
        {"pow", "0", "-1", "invalid"},
        {"threshold", "3", "2", "1"},
        {"threshold", "2", "2", "0"},
        {"threshold", "1", "2", "0"},
        {"floor", "-1.5", nullptr, "-2"},
        {"ceil", "-1.5", nullptr, "-1"},
        {"ceil", "2", nullptr, "2"},
        // Halves round upwards; the double just below a half rounds down.
        {"round", "2.5", nullptr, "3"},
        {"round", "-2.5", nullptr, "-2"},
        {"round", "1.4", nullptr, "1"},
        {"round", "0.49999999999999994", nullptr, "0"},
        {"abs", "abc", nullptr, "invalid"},
    };
    for (const auto& row : rows) {
        std::string xml = std::string("<Apply function='") + row.function +
                          "'><FieldRef field='x'/>" +
                          (row.y != nullptr ? "<FieldRef field='y'/>" : "") + "</Apply>";
        DerivedFieldHarness harness(xml);
        DerivedFieldHarness::Case values{{"x", row.x}};
        if (row.y != nullptr)
            values.push_back({"y", row.y});
        EXPECT_EQ(harness.Compute(values), row.expected) << row.function << "(" << row.x << ")";
        EXPECT_EQ(harness.Compute({}), "missing") << row.function;
    }
}

} // namespace
