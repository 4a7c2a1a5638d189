#include "families/LRResult.h"

#include "core_interface/values/ScoreValue.h"

namespace MCQuillon_931 {

LRResult::LRResult(const ScoreDictVar* target) : prediction_(target) {}

LRResult::LRResult(const LRResult& other)
    : ScoreRegResult(other), prediction_(other.prediction_), stdDev_(other.stdDev_),
      ciBottom_(other.ciBottom_), ciTop_(other.ciTop_) {}

LRResult& LRResult::operator=(const LRResult& other) {
    if (this != &other) {
        ScoreRegResult::operator=(other);
        prediction_ = other.prediction_;
        stdDev_ = other.stdDev_;
        ciBottom_ = other.ciBottom_;
        ciTop_ = other.ciTop_;
    }
    return *this;
}

LRResult::~LRResult() = default;

void LRResult::SetPrediction(ScoreValue* prediction) {
    prediction_.Set(prediction);
}

ScoreValue* LRResult::GetPrediction() const {
    return prediction_.Get();
}

const ScoreDictVar* LRResult::GetTarget() const {
    return prediction_.GetTarget();
}

void LRResult::SetConfidence(double) {}

double LRResult::GetConfidence() const {
    return -1.0;
}

ScoreResult::ResultType LRResult::GetScoreResultType() const {
    return RT_LR;
}

void LRResult::SetStdDev(double stdDev) {
    stdDev_ = stdDev;
}

double LRResult::GetStdDev() const {
    return stdDev_;
}

} // namespace MCQuillon_931
