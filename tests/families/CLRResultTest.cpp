/*
 * Pins down how a CLRResult treats its values and its prediction pointer. A copy or an assignment
 * gets its own clone of the prediction but shares the target pointer, and a source without a
 * prediction clears the one held before.
 */
#include "families/CLRResult.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/dictionary/ScoreDictVar.h"

#include <gtest/gtest.h>

namespace MCQuillon_931 {
namespace {

TEST(CLRResultTest, ConfidenceAndStandardDeviationAreFixed) {
    CLRResult result(nullptr);
    // The getters below must not return these arguments, so both differ from the fixed 1.0 and
    // -1.0.
    result.SetConfidence(0.25);
    result.SetStdDev(3.0);
    EXPECT_EQ(result.GetConfidence(), 1.0);
    EXPECT_EQ(result.GetStdDev(), -1.0);
    EXPECT_EQ(result.GetScoreResultType(), ScoreResult::RT_CLR);
    EXPECT_EQ(result.GetPrediction(), nullptr);
}

TEST(CLRResultTest, CopiesCloneThePredictionAndKeepTheTarget) {
    const ScoreDictVar target("y", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
    CLRResult source(&target);
    source.SetPrediction(new NumericValue(0.75));
    const CLRResult copy(source);
    ASSERT_NE(copy.GetPrediction(), nullptr);
    EXPECT_NE(copy.GetPrediction(), source.GetPrediction());
    EXPECT_EQ(copy.GetPrediction()->GetDouble(), 0.75);
    EXPECT_EQ(copy.GetTarget(), &target);

    CLRResult assigned(nullptr);
    assigned.SetPrediction(new NumericValue(0.1));
    assigned = source;
    EXPECT_EQ(assigned.GetPrediction()->GetDouble(), 0.75);
    EXPECT_EQ(assigned.GetTarget(), &target);
    assigned = CLRResult(nullptr);
    EXPECT_EQ(assigned.GetPrediction(), nullptr);

    // Freeing the held prediction before cloning it would read a deleted object here, as source
    // and destination are the same.
    CLRResult& self = source;
    source = self;
    EXPECT_EQ(source.GetPrediction()->GetDouble(), 0.75);
}

TEST(CLRResultTest, SettingTheHeldPredictionKeepsIt) {
    CLRResult result(nullptr);
    auto* prediction = new NumericValue(0.5);
    result.SetPrediction(prediction);
    // Deleting the old pointer before storing the new one would leave the result with a dangling
    // prediction.
    result.SetPrediction(prediction);
    EXPECT_EQ(result.GetPrediction()->GetDouble(), 0.5);
}

} // namespace
} // namespace MCQuillon_931
