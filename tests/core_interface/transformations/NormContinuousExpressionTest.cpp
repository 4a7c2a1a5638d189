// NormContinuous: interpolation between LinearNorm points, the three
// outlier treatments beyond them, mapMissingTo, and the refusals.

#include "DerivedFieldHarness.h"

#include "core_interface/errors/ErrorFormater.h"

#include <gtest/gtest.h>

namespace {

using Errors = ScoreContext::ErrorFormater;

// Three points make two segments of different slope: 10 per unit from 0 to 10, then 1 per unit
// from 10 to 20. Using the wrong segment therefore shows up in the result.
std::string norm(const std::string& attributes) {
    return "<NormContinuous field='x' " + attributes +
           "><LinearNorm orig='0' norm='0'/><LinearNorm orig='10' norm='100'/>"
           "<LinearNorm orig='20' norm='110'/></NormContinuous>";
}

// On the first segment 5 gives 50; on the second 15 gives 100 + 5 = 105. Beyond the ends, asIs
// carries on with the nearest segment: -5 gives -50 and 25 gives 110 + 5 = 115. With
// asExtremeValues the same inputs stop at 0 and 110. The end point 20 itself is no outlier, so
// asMissingValues leaves it at 110.
TEST(NormContinuousExpressionTest, InterpolatesAndTreatsOutliersAsAsked) {
    const struct {
        std::string attributes;
        const char* x; // null: missing
        // The last row passes a finite but huge number, for which the result has to be invalid
        // instead of an infinite value.
        const char* expected;
    } rows[] = {
        {"", "5", "50"},
        {"", "15", "105"},
        {"", "10", "100"},
        {"", "0", "0"},
        {"", "20", "110"},
        // asIs, the default, extends the first and last segments.
        {"", "-5", "-50"},
        {"outliers='asIs'", "25", "115"},
        {"outliers='asMissingValues'", "-5", "missing"},
        {"outliers='asMissingValues'", "25", "missing"},
        {"outliers='asMissingValues'", "20", "110"},
        {"outliers='asExtremeValues'", "-5", "0"},
        {"outliers='asExtremeValues'", "25", "110"},
        {"", nullptr, "missing"},
        {"mapMissingTo='7'", nullptr, "7"},
        {"mapMissingTo='7'", "5", "50"},
        {"", "abc", "invalid"},
        {"", "1.7e308", "invalid"},
    };
    for (const auto& row : rows) {
        DerivedFieldHarness harness(norm(row.attributes));
        // An empty case leaves x missing, which only mapMissingTo can replace.
        DerivedFieldHarness::Case values;
        if (row.x != nullptr)
            values.push_back({"x", row.x});
        EXPECT_EQ(harness.Compute(values), row.expected) << row.attributes << " x=" << row.x;
    }
}

// The points need at least two entries, orig values that strictly increase, and finite numbers.
// Equal orig values would leave a segment of zero width, with no slope to interpolate by. The
// remaining rows cover a missing norm, bad attribute values and an unknown field.
TEST(NormContinuousExpressionTest, RefusesPointsThatDefineNoMap) {
    const struct {
        std::string expression;
        long code;
    } rows[] = {
        {"<NormContinuous field='x'><LinearNorm orig='0' norm='0'/></NormContinuous>",
         Errors::ERR_BAD_EXPRESSION},
        {"<NormContinuous field='x'><LinearNorm orig='1' norm='0'/>"
         "<LinearNorm orig='1' norm='1'/></NormContinuous>",
         Errors::ERR_BAD_EXPRESSION},
        {"<NormContinuous field='x'><LinearNorm orig='2' norm='0'/>"
         "<LinearNorm orig='1' norm='1'/></NormContinuous>",
         Errors::ERR_BAD_EXPRESSION},
        {"<NormContinuous field='x'><LinearNorm orig='0' norm='0'/>"
         "<LinearNorm orig='INF' norm='1'/></NormContinuous>",
         Errors::ERR_BAD_EXPRESSION},
        {"<NormContinuous field='x'><LinearNorm orig='0'/><LinearNorm orig='1' norm='1'/>"
         "</NormContinuous>",
         Errors::ERR_MISSING_ATTRIBUTE},
        {norm("outliers='clip'"), Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE},
        {norm("mapMissingTo='none'"), Errors::ERR_NOT_A_NUMBER},
        {"<NormContinuous field='w'><LinearNorm orig='0' norm='0'/>"
         "<LinearNorm orig='1' norm='1'/></NormContinuous>",
         Errors::ERR_UNKNOWN_FIELD_REFERENCE},
    };
    for (const auto& row : rows) {
        const auto error = DerivedFieldHarness::Refusal(row.expression);
        // The code below can only be read if there was a refusal.
        ASSERT_TRUE(error) << row.expression;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.expression;
    }
}

} // namespace
