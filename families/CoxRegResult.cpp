/*
 * Keeps one case's Cox regression outcome and owns its prediction value. Copying clones that
 * value, so two results never share one, while the target pointer is merely shared and never freed
 * here.
 */
#include "families/CoxRegResult.h"

#include "core_interface/values/ScoreValue.h"

namespace MCQuillon_931 {

CoxRegResult::CoxRegResult(const ScoreDictVar* target) : target_(target) {}

CoxRegResult::CoxRegResult(const CoxRegResult& other)
    : ScoreResult(other), target_(other.target_),
      prediction_(other.prediction_ ? other.prediction_->Clone() : nullptr),
      deadString_(other.deadString_), cumHazard_(other.cumHazard_) {}

CoxRegResult& CoxRegResult::operator=(const CoxRegResult& other) {
    if (this != &other) {
        ScoreResult::operator=(other);
        target_ = other.target_;
        // The clone is made before reset() deletes the old value; a source without a prediction
        // leaves this one null.
        prediction_.reset(other.prediction_ ? other.prediction_->Clone() : nullptr);
    }
    return *this;
}

CoxRegResult::~CoxRegResult() = default;

void CoxRegResult::SetPrediction(ScoreValue* prediction) {
    // Setting the prediction it already holds must not free it.
    if (prediction != prediction_.get()) {
        // Ownership passes to this object and the previous value is deleted, so a pointer from an
        // earlier GetPrediction() dangles.
        prediction_.reset(prediction);
    }
}

ScoreValue* CoxRegResult::GetPrediction() const {
    return prediction_.get();
}

const ScoreDictVar* CoxRegResult::GetTarget() const {
    return target_;
}

void CoxRegResult::SetConfidence(double) {}

double CoxRegResult::GetConfidence() const {
    return -1.0;
}

ScoreResult::ResultType CoxRegResult::GetScoreResultType() const {
    return RT_COXREG;
}

} // namespace MCQuillon_931
