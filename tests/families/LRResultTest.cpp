/*
 * Checks the value semantics of LRResult: its starting values, its ownership of the prediction and
 * what a copy takes along. The fixture owns the target and results merely point to it, so copies
 * share its address. Predictions are handed over as raw heap pointers that no test deletes, which
 * leaves freeing them to the result.
 */
#include "families/LRResult.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/dictionary/ScoreDictVar.h"

#include <gtest/gtest.h>

namespace MCQuillon_931 {
namespace {

const double kMissing = NumericValue::GetSysmisValue();

class LRResultTest : public ::testing::Test {
protected:
    ScoreDictVar target{"y", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS};
};

TEST_F(LRResultTest, ANewResultHoldsNoNumbers) {
    const LRResult result(&target);
    EXPECT_EQ(result.GetTarget(), &target);
    EXPECT_EQ(result.GetPrediction(), nullptr);
    // Unset numbers have two markers: -1 for the standard deviation, system-missing for the
    // interval ends.
    EXPECT_EQ(result.GetStdDev(), -1.0);
    EXPECT_EQ(result.GetCIBottom(), kMissing);
    EXPECT_EQ(result.GetCITop(), kMissing);
    EXPECT_EQ(result.GetScoreResultType(), ScoreResult::RT_LR);
}

TEST_F(LRResultTest, ConfidenceIsAlwaysMinusOne) {
    LRResult result(&target);
    result.SetConfidence(0.9);
    EXPECT_EQ(result.GetConfidence(), -1.0);
}

TEST_F(LRResultTest, SetPredictionReplacesAndKeepsTheSameObject) {
    // The sanitizer run reports the replaced prediction if it leaks, and a
    // use after free if setting the held object again frees it.
    LRResult result(&target);
    result.SetPrediction(new NumericValue(1.0));
    auto* second = new NumericValue(2.0);
    result.SetPrediction(second);
    EXPECT_EQ(result.GetPrediction(), second);
    result.SetPrediction(second);
    EXPECT_EQ(result.GetPrediction()->GetDouble(), 2.0);
    result.SetPrediction(nullptr);
    EXPECT_EQ(result.GetPrediction(), nullptr);
}

TEST_F(LRResultTest, CopiesCloneThePrediction) {
    LRResult original(&target);
    original.SetPrediction(new NumericValue(3.0));
    original.SetStdDev(0.5);
    original.SetCIBottom(2.0);
    original.SetCITop(4.0);

    const LRResult copy(original);
    // Starts with a null target and its own prediction, so the assignment has to replace both: 9.0
    // gives way to a clone holding 3.0.
    LRResult assigned(nullptr);
    assigned.SetPrediction(new NumericValue(9.0));
    assigned = original;
    for (const LRResult* result : {&copy, static_cast<const LRResult*>(&assigned)}) {
        ASSERT_NE(result->GetPrediction(), nullptr);
        // Equal values at different addresses show a deep copy; a shared pointer would be freed by
        // two owners.
        EXPECT_NE(result->GetPrediction(), original.GetPrediction());
        EXPECT_EQ(result->GetPrediction()->GetDouble(), 3.0);
        EXPECT_EQ(result->GetTarget(), &target);
        EXPECT_EQ(result->GetStdDev(), 0.5);
        EXPECT_EQ(result->GetCIBottom(), 2.0);
        EXPECT_EQ(result->GetCITop(), 4.0);
    }

    const LRResult empty(&target);
    // An empty source must clear the clone held so far, not leave 3.0 behind.
    assigned = empty;
    EXPECT_EQ(assigned.GetPrediction(), nullptr);
    LRResult& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.GetStdDev(), -1.0);
}

} // namespace
} // namespace MCQuillon_931
