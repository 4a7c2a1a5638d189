#pragma once
// The result of a RegressionModel regression: the prediction alone. The
// document carries no covariance, so there is no standard error
// (GetStdDev is -1) and no interval.

#include "core_interface/records/ScoreRegResult.h"
#include "core_interface/values/NumericValue.h"

#include <memory>

namespace MCQuillon_931 {

class RegressionTableResult : public ScoreRegResult {
public:
    static constexpr ResultType kResultType = RT_REGTABLE;

    explicit RegressionTableResult(const ScoreDictVar* target) : target_(target) {}

    void SetPrediction(ScoreValue* value) override;
    ScoreValue* GetPrediction() const override { return prediction_.get(); }
    const ScoreDictVar* GetTarget() const override { return target_; }
    // A regression has no confidence: setting one does nothing.
    void SetConfidence(double) override {}
    double GetConfidence() const override { return -1.0; }
    ResultType GetScoreResultType() const override { return kResultType; }
    void SetStdDev(double stdDev) override { stdDev_ = stdDev; }
    double GetStdDev() const override { return stdDev_; }

    // The predicted number, written into the value the result holds.
    void SetNumber(double prediction);
    // No prediction for this case.
    void SetMissing() {
        prediction_.reset();
        number_ = nullptr;
    }

private:
    const ScoreDictVar* target_;
    std::unique_ptr<ScoreValue> prediction_;
    // prediction_ when it is the result's own number, else null.
    NumericValue* number_ = nullptr;
    double stdDev_ = -1.0;
};

} // namespace MCQuillon_931
