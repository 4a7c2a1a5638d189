#include "families/ResultSoundness.h"

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/CoxRegResult.h"
#include "families/LRResult.h"
#include "families/MLRResult.h"
#include "core_interface/records/ScoreStatusCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace MCQuillon_931 {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

long StatusOf(const ScoreResult& result, bool predictionOnly = false) {
    const MCScore::MCStatus status = SoundScoreStatus(MCScore::MCStatus(), &result, predictionOnly);
    return status.IsOK() ? 0 : status.GetErrorCode();
}

TEST(ResultSoundnessTest, ContinuousResultsNeedEveryNumberFinite) {
    const ScoreDictVar target("y", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    struct Row {
        const char* name;
        double prediction, stdDev, bottom, top;
        bool predictionOnly;
        long status;
    } rows[] = {
        {"all finite", 1.0, 0.5, 0.0, 2.0, false, 0},
        {"system-missing interval is an empty cell, not a fault", 1.0, 0.5,
         NumericValue::GetSysmisValue(), NumericValue::GetSysmisValue(), false, 0},
        {"infinite prediction", kInf, 0.5, 0.0, 2.0, false, kNonFiniteResultStatus},
        {"NaN prediction", kNaN, 0.5, 0.0, 2.0, false, kNonFiniteResultStatus},
        {"prediction that could not be computed", NumericValue::GetSysmisValue(), 0.5, 0.0, 2.0,
         false, kNonFiniteResultStatus},
        {"NaN standard error", 1.0, kNaN, 0.0, 2.0, false, kNonFiniteResultStatus},
        {"infinite lower bound", 1.0, 0.5, -kInf, 2.0, false, kNonFiniteResultStatus},
        {"infinite upper bound", 1.0, 0.5, 0.0, kInf, false, kNonFiniteResultStatus},
        {"prediction only looks at the prediction", 1.0, kNaN, kNaN, kNaN, true, 0},
        {"prediction only still refuses its prediction", -kInf, 0.5, 0.0, 2.0, true,
         kNonFiniteResultStatus},
    };
    for (const Row& row : rows) {
        LRResult result(&target);
        result.SetPrediction(new NumericValue(row.prediction));
        result.SetStdDev(row.stdDev);
        result.SetCIBottom(row.bottom);
        result.SetCITop(row.top);
        EXPECT_EQ(StatusOf(result, row.predictionOnly), row.status) << row.name;
    }
}

TEST(ResultSoundnessTest, CategoryProbabilitiesEachInRangeAndAddingUpToOne) {
    ScoreDictVar target("y", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
    for (const char* category : {"a", "b", "c"}) {
        target.DeclareCategory(new StringValue(category), category);
    }
    struct Row {
        const char* name;
        std::vector<double> probabilities;
        long status;
    } rows[] = {
        {"a distribution", {0.2, 0.3, 0.5}, 0},
        {"rounding of the sum", {0.1, 0.2, 0.7 + 1e-15}, 0},
        {"all zero", {0.0, 0.0, 0.0}, kUnsoundProbabilitiesStatus},
        {"sum below 1", {0.2, 0.3, 0.4}, kUnsoundProbabilitiesStatus},
        {"negative", {-0.5, 0.5, 1.0}, kUnsoundProbabilitiesStatus},
        {"NaN", {kNaN, 0.5, 0.5}, kNonFiniteResultStatus},
        {"infinite", {kInf, 0.0, 0.0}, kNonFiniteResultStatus},
    };
    for (const Row& row : rows) {
        MLRResult result(&target);
        result.SetPrediction(new StringValue("a"));
        const char* categories[] = {"a", "b", "c"};
        for (std::size_t c = 0; c < row.probabilities.size(); ++c) {
            result.AddValuePercent(new StringValue(categories[c]), row.probabilities[c]);
        }
        EXPECT_EQ(StatusOf(result), row.status) << row.name;
        EXPECT_EQ(StatusOf(result, true), 0) << row.name << ": no probabilities were written";
    }
}

TEST(ResultSoundnessTest, CoxResultNeedsAFiniteCumulativeHazard) {
    const ScoreDictVar target("t", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    CoxRegResult result(&target);
    result.SetPrediction(new NumericValue(0.5));
    result.SetCumHazardValue(0.7);
    EXPECT_EQ(StatusOf(result), 0);
    result.SetCumHazardValue(kInf);
    EXPECT_EQ(StatusOf(result), kNonFiniteResultStatus);
}

TEST(ResultSoundnessTest, AFailingStatusIsKept) {
    const ScoreDictVar target("y", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    LRResult result(&target);
    result.SetPrediction(new NumericValue(kNaN));
    const MCScore::MCStatus kept =
        SoundScoreStatus(MCScore::MCStatus(kMissingValueStatus, false), &result, false);
    EXPECT_EQ(kept.GetErrorCode(), kMissingValueStatus);
}

} // namespace
} // namespace MCQuillon_931
