// NormDiscrete: the indicator of one value, for text and numeric fields,
// with mapMissingTo.

#include "DerivedFieldHarness.h"

#include <gtest/gtest.h>

namespace {

// The result is 1 on a match and 0 otherwise, and text is compared with case, so "Red" is not
// "red". A missing field gives missing, not 0, unless mapMissingTo says so. For a numeric field
// 1.0 equals 1, while a value such as 'one' can match no number and gives 0 without being refused.
TEST(NormDiscreteExpressionTest, IndicatesTheValue) {
    const struct {
        const char* expression;
        DerivedFieldHarness::Case values;
        const char* expected;
    } rows[] = {
        {"<NormDiscrete field='s' value='red'/>", {{"s", "red"}}, "1"},
        {"<NormDiscrete field='s' value='red'/>", {{"s", "Red"}}, "0"},
        {"<NormDiscrete field='s' value='red'/>", {}, "missing"},
        {"<NormDiscrete field='s' value='red' mapMissingTo='0'/>", {}, "0"},
        // A numeric field compares numbers.
        {"<NormDiscrete field='x' value='1'/>", {{"x", "1.0"}}, "1"},
        {"<NormDiscrete field='x' value='1'/>", {{"x", "2"}}, "0"},
        {"<NormDiscrete field='x' value='one'/>", {{"x", "1"}}, "0"},
    };
    for (const auto& row : rows) {
        DerivedFieldHarness harness(row.expression);
        EXPECT_EQ(harness.Compute(row.values), row.expected) << row.expression;
    }
}

TEST(NormDiscreteExpressionTest, NeedsTheValueAttribute) {
    // Without a value there is nothing to compare with, so the error must name the attribute.
    const auto error = DerivedFieldHarness::Refusal("<NormDiscrete field='s'/>");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetParameters()[0], "value");
}

} // namespace
