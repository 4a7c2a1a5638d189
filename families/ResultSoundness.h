#pragma once
// The last step of every family's GetScore: a case is reported as scored
// only when its prediction is a number that was computed (finite, not the
// system-missing value), its standard error, interval and hazard are finite
// (the system-missing value there says "none", as without a covariance
// matrix), and its category probabilities each lie in [0, 1] and add up to
// 1. A result that fails turns an OK status into 90030 or 90031; a failing
// status is kept.

#include "core_interface/records/MCStatus.h"
#include "core_interface/records/ScoreClsResult.h"
#include "core_interface/records/ScoreStatusCodes.h"
#include "core_interface/values/NumericValue.h"

#include <cmath>
#include <vector>

class ScoreResult;

namespace MCQuillon_931 {

// How far the probabilities of one case may add up away from 1: the
// rounding of a few dozen normalised terms, far below any real fault.
inline constexpr double kProbabilitySumTolerance = 1e-9;

// predictionOnly: only the prediction was written for this case, so the
// other numbers of a reused result are not looked at.
MCScore::MCStatus SoundScoreStatus(MCScore::MCStatus status, const ScoreResult* result,
                                   bool predictionOnly);

// The parts of that test, for a fused path that knows the numbers it wrote.
// A computed number: finite and not the system-missing value.
inline bool IsSoundNumber(double x) {
    return std::isfinite(x) && !NumericValue::IsSystemMissingValue(x);
}
// The status of a categorical result's percents, in pair order: 0 when
// sound, else the code that SoundScoreStatus reports.
long PercentsFault(const std::vector<ScoreClsResult::ValuePercent>& pairs);

// The same test fed one percent at a time, in pair order, by a writer that
// has them at hand.
class PercentsCheck {
public:
    void Add(double p) {
        if (fault_ != 0) {
            return;
        }
        if (!std::isfinite(p)) {
            fault_ = kNonFiniteResultStatus;
        } else if (p < -kProbabilitySumTolerance || p > 1.0 + kProbabilitySumTolerance) {
            fault_ = kUnsoundProbabilitiesStatus;
        } else {
            sum_ += p;
            any_ = true;
        }
    }
    long Fault() const {
        if (fault_ != 0 || !any_ || std::fabs(sum_ - 1.0) <= kProbabilitySumTolerance) {
            return fault_;
        }
        return kUnsoundProbabilitiesStatus;
    }

private:
    double sum_ = 0.0;
    long fault_ = 0;
    bool any_ = false;
};

} // namespace MCQuillon_931
