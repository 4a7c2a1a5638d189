// Discretize: the first bin whose interval holds the number, with each
// closure at its margins, defaultValue, mapMissingTo and the refusals.

#include "DerivedFieldHarness.h"

#include "core_interface/errors/ErrorFormater.h"

#include <gtest/gtest.h>

namespace {

using Errors = ScoreContext::ErrorFormater;

// Four bins in a fixed order: below 0, from 0 up to but not including 10, from 10 to 20 with both
// ends, and above 15 up to 30. The last two overlap between 15 and 20 on purpose, so that the
// order of bins matters. The first has no leftMargin and so is open towards negative numbers.
std::string bins(const std::string& attributes) {
    return "<Discretize field='x' " + attributes +
           ">"
           "<DiscretizeBin binValue='negative'><Interval closure='openOpen' rightMargin='0'/>"
           "</DiscretizeBin>"
           "<DiscretizeBin binValue='low'><Interval closure='closedOpen' leftMargin='0' "
           "rightMargin='10'/></DiscretizeBin>"
           "<DiscretizeBin binValue='high'><Interval closure='closedClosed' leftMargin='10' "
           "rightMargin='20'/></DiscretizeBin>"
           "<DiscretizeBin binValue='overlap'><Interval closure='openClosed' leftMargin='15' "
           "rightMargin='30'/></DiscretizeBin>"
           "</Discretize>";
}

// The values sit on or next to the margins. 10 is shut out of "low" by its open right end and
// falls to "high"; 20 lies in both "high" and "overlap", and the earlier bin wins; 20.5 is left to
// "overlap" alone. 31 lies in no bin, which is where defaultValue applies, while a missing x is
// answered by mapMissingTo and text that is no number stays invalid despite a defaultValue.
TEST(DiscretizeExpressionTest, TakesTheFirstBinHoldingTheNumber) {
    const struct {
        std::string attributes;
        const char* x; // null: missing
        const char* expected;
    } rows[] = {
        {"", "-1", "negative"},
        {"", "0", "low"},
        {"", "9.999", "low"},
        {"", "10", "high"},
        {"", "20", "high"},
        {"", "20.5", "overlap"},
        {"", "30", "overlap"},
        {"", "31", "missing"},
        {"defaultValue='other'", "31", "other"},
        {"", nullptr, "missing"},
        {"mapMissingTo='unknown' defaultValue='other'", nullptr, "unknown"},
        {"defaultValue='other'", "abc", "invalid"},
    };
    for (const auto& row : rows) {
        // The bin values are words, so the derived field has to be declared as a string to hold
        // them.
        DerivedFieldHarness harness(bins(row.attributes), "string");
        // A missing x is made by leaving the field out of the case, not by passing an empty text.
        DerivedFieldHarness::Case values;
        if (row.x != nullptr)
            values.push_back({"x", row.x});
        EXPECT_EQ(harness.Compute(values), row.expected) << row.attributes << " x=" << row.x;
    }
}

// The number 0.5 only selects the bin; the result is the binValue, read as an integer.
TEST(DiscretizeExpressionTest, BinValuesTakeTheDataTypeOfDiscretize) {
    DerivedFieldHarness harness("<Discretize field='x' dataType='integer'><DiscretizeBin "
                                "binValue='1'><Interval closure='closedClosed' leftMargin='0' "
                                "rightMargin='1'/></DiscretizeBin></Discretize>");
    EXPECT_EQ(harness.Compute({{"x", "0.5"}}), "1");
    // Under dataType='double' the label "one" cannot be read, and the expression is refused before
    // there is any case to compute.
    const auto error = DerivedFieldHarness::Refusal(
        "<Discretize field='x' dataType='double'><DiscretizeBin binValue='one'><Interval "
        "closure='closedClosed'/></DiscretizeBin></Discretize>");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetErrorCode(), Errors::ERR_NOT_A_NUMBER);
}

// A bin needs an interval, a known closure and a binValue; each row breaks one of these and has
// its own error code.
TEST(DiscretizeExpressionTest, RefusesBinsWithoutAnInterval) {
    const struct {
        const char* expression;
        long code;
    } rows[] = {
        {"<Discretize field='x'><DiscretizeBin binValue='a'/></Discretize>",
         Errors::ERR_MISSING_CHILD},
        {"<Discretize field='x'><DiscretizeBin binValue='a'><Interval closure='halfOpen'/>"
         "</DiscretizeBin></Discretize>",
         Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE},
        {"<Discretize field='x'><DiscretizeBin><Interval closure='openOpen'/></DiscretizeBin>"
         "</Discretize>",
         Errors::ERR_MISSING_ATTRIBUTE},
    };
    for (const auto& row : rows) {
        const auto error = DerivedFieldHarness::Refusal(row.expression, "string");
        // Ends the test on an accepted expression, as the next check dereferences the error.
        ASSERT_TRUE(error) << row.expression;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.expression;
    }
}

} // namespace
