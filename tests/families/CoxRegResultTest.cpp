#include "families/CoxRegResult.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/dictionary/ScoreDictVar.h"

#include <gtest/gtest.h>

namespace MCQuillon_931 {
namespace {

class CoxRegResultTest : public ::testing::Test {
protected:
    ScoreDictVar target{"status", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_NOMINAL};
};

TEST_F(CoxRegResultTest, ANewResultHoldsNoNumbersAndNoConfidence) {
    CoxRegResult result(&target);
    result.SetConfidence(0.9);
    EXPECT_EQ(result.GetTarget(), &target);
    EXPECT_EQ(result.GetPrediction(), nullptr);
    EXPECT_EQ(result.GetDeadString(), "");
    EXPECT_EQ(result.GetCumHazardValue(), NumericValue::GetSysmisValue());
    EXPECT_EQ(result.GetConfidence(), -1.0);
    EXPECT_EQ(result.GetScoreResultType(), ScoreResult::RT_COXREG);
}

TEST_F(CoxRegResultTest, SetPredictionReplacesAndKeepsTheSameObject) {
    // The sanitizer run reports a leaked or doubly freed prediction.
    CoxRegResult result(&target);
    result.SetPrediction(new NumericValue(0.25));
    auto* second = new NumericValue(0.5);
    result.SetPrediction(second);
    result.SetPrediction(second);
    EXPECT_EQ(result.GetPrediction()->GetDouble(), 0.5);
}

TEST_F(CoxRegResultTest, CopyTakesEverythingButAssignmentKeepsDeadStringAndHazard) {
    CoxRegResult original(&target);
    original.SetPrediction(new NumericValue(0.75));
    original.SetDeadString("1,");
    original.SetCumHazardValue(0.3);

    const CoxRegResult copy(original);
    ASSERT_NE(copy.GetPrediction(), nullptr);
    EXPECT_NE(copy.GetPrediction(), original.GetPrediction());
    EXPECT_EQ(copy.GetPrediction()->GetDouble(), 0.75);
    EXPECT_EQ(copy.GetDeadString(), "1,");
    EXPECT_EQ(copy.GetCumHazardValue(), 0.3);

    CoxRegResult assigned(nullptr);
    assigned.SetPrediction(new NumericValue(9.0));
    assigned.SetDeadString("2,");
    assigned.SetCumHazardValue(4.0);
    assigned = original;
    ASSERT_NE(assigned.GetPrediction(), nullptr);
    EXPECT_EQ(assigned.GetPrediction()->GetDouble(), 0.75);
    EXPECT_EQ(assigned.GetTarget(), &target);
    EXPECT_EQ(assigned.GetDeadString(), "2,");
    EXPECT_EQ(assigned.GetCumHazardValue(), 4.0);

    assigned = CoxRegResult(&target);
    EXPECT_EQ(assigned.GetPrediction(), nullptr);
}

} // namespace
} // namespace MCQuillon_931
