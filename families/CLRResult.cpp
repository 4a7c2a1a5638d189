#include "families/CLRResult.h"

#include "core_interface/values/ScoreValue.h"

namespace MCQuillon_931 {

CLRResult::CLRResult(const ScoreDictVar* target) : prediction_(target) {}

CLRResult::CLRResult(const CLRResult& other)
    : ScoreRegResult(other), prediction_(other.prediction_) {}

CLRResult& CLRResult::operator=(const CLRResult& other) {
    if (this != &other) {
        ScoreRegResult::operator=(other);
        prediction_ = other.prediction_;
    }
    return *this;
}

CLRResult::~CLRResult() = default;

void CLRResult::SetPrediction(ScoreValue* prediction) {
    prediction_.Set(prediction);
}

ScoreValue* CLRResult::GetPrediction() const {
    return prediction_.Get();
}

const ScoreDictVar* CLRResult::GetTarget() const {
    return prediction_.GetTarget();
}

void CLRResult::SetConfidence(double) {}

double CLRResult::GetConfidence() const {
    return 1.0;
}

ScoreResult::ResultType CLRResult::GetScoreResultType() const {
    return RT_CLR;
}

void CLRResult::SetStdDev(double) {}

double CLRResult::GetStdDev() const {
    return -1.0;
}

} // namespace MCQuillon_931
