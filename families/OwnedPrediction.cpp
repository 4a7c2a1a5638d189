#include "families/OwnedPrediction.h"

#include "core_interface/values/ScoreValue.h"

namespace MCQuillon_931 {

OwnedPrediction::OwnedPrediction(const ScoreDictVar* target) : target_(target) {}

OwnedPrediction::OwnedPrediction(const OwnedPrediction& other)
    : target_(other.target_),
      prediction_(other.prediction_ ? other.prediction_->Clone() : nullptr) {}

OwnedPrediction& OwnedPrediction::operator=(const OwnedPrediction& other) {
    if (this != &other) {
        target_ = other.target_;
        prediction_.reset(other.prediction_ ? other.prediction_->Clone() : nullptr);
    }
    return *this;
}

OwnedPrediction::~OwnedPrediction() = default;

void OwnedPrediction::Set(ScoreValue* prediction) {
    if (prediction != prediction_.get()) {
        prediction_.reset(prediction);
    }
}

} // namespace MCQuillon_931
