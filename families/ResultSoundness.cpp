#include "families/ResultSoundness.h"

#include "core_interface/records/ScoreClsResult.h"
#include "core_interface/values/NumericValue.h"
#include "families/CoxRegResult.h"
#include "families/LRResult.h"
#include "core_interface/records/ScoreStatusCodes.h"

#include <cmath>

namespace MCQuillon_931 {

namespace {

// A system-missing prediction under an OK status is a number that could not
// be computed (a mean beyond the overflow of its link, a survival time past
// the hazard table): the host would write an empty cell as if it were a
// score.
bool FinitePrediction(const ScoreResult& result) {
    const ScoreValue* prediction = result.GetPrediction();
    if (prediction == nullptr || prediction->GetType() == ScoreValue::VAL_STRING)
        return true;
    return IsSoundNumber(prediction->GetDouble());
}

bool FiniteInterval(const LRResult& result) {
    return std::isfinite(result.GetStdDev()) && std::isfinite(result.GetCIBottom()) &&
           std::isfinite(result.GetCITop());
}

} // namespace

long PercentsFault(const std::vector<ScoreClsResult::ValuePercent>& pairs) {
    PercentsCheck check;
    for (const ScoreClsResult::ValuePercent& pair : pairs)
        check.Add(pair.second);
    return check.Fault();
}

namespace {

long ResultFault(const ScoreResult& result, bool predictionOnly) {
    if (!FinitePrediction(result))
        return kNonFiniteResultStatus;
    if (predictionOnly)
        return 0;
    switch (result.GetScoreResultType()) {
    case ScoreResult::RT_LR:
        return FiniteInterval(static_cast<const LRResult&>(result)) ? 0 : kNonFiniteResultStatus;
    case ScoreResult::RT_MLR:
        return PercentsFault(static_cast<const ScoreClsResult&>(result).GetAllValuePercent());
    case ScoreResult::RT_COXREG:
        return std::isfinite(static_cast<const CoxRegResult&>(result).GetCumHazardValue())
                   ? 0
                   : kNonFiniteResultStatus;
    case ScoreResult::RT_CLR:
        return 0;
    case ScoreResult::RT_REGTABLE:
    case ScoreResult::RT_REGTABLE_CLS:
        // The RegressionModel plug-in's results: no family of this one makes them.
        return 0;
    }
    return 0;
}

} // namespace

MCScore::MCStatus SoundScoreStatus(MCScore::MCStatus status, const ScoreResult* result,
                                   bool predictionOnly) {
    if (!status.IsOK() || result == nullptr)
        return status;
    const long fault = ResultFault(*result, predictionOnly);
    return fault == 0 ? status : MCScore::MCStatus(fault, false);
}

} // namespace MCQuillon_931
