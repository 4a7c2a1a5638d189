#pragma once
// The result of a conditional logistic model: the probability of the
// target's first category. It carries no confidence or standard deviation.

#include "core_interface/records/ScoreRegResult.h"
#include "families/OwnedPrediction.h"

class ScoreDictVar;
class ScoreValue;

namespace MCQuillon_931 {

// Final: the model updates the prediction of a reused result through
// PredictionValue, which must be what GetPrediction gives.
class CLRResult final : public ScoreRegResult {
public:
    static constexpr int kResultType = 4;

    explicit CLRResult(const ScoreDictVar* target);
    CLRResult(const CLRResult& other);
    CLRResult& operator=(const CLRResult& other);
    ~CLRResult() override;

    void SetPrediction(ScoreValue* prediction) override;
    ScoreValue* GetPrediction() const override;
    const ScoreDictVar* GetTarget() const override;
    // Setting a confidence or standard deviation does nothing.
    void SetConfidence(double confidence) override;
    double GetConfidence() const override;
    ResultType GetScoreResultType() const override;
    void SetStdDev(double stdDev) override;
    double GetStdDev() const override;
    // GetPrediction without the virtual call.
    ScoreValue* PredictionValue() const { return prediction_.Get(); }

private:
    OwnedPrediction prediction_;
};

} // namespace MCQuillon_931
