#include "families/MLRResult.h"

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/ScoreValue.h"

namespace MCQuillon_931 {

namespace {

constexpr double kNoPercent = -1.0;

} // namespace

MLRResult::MLRResult(const ScoreDictVar* target) : prediction_(target) {}

MLRResult::MLRResult(const MLRResult& other)
    : ScoreClsResult(other), prediction_(other.prediction_) {
    copyPairs(other);
    layoutOwner_ = other.layoutOwner_;
    distinctPairs_ = other.distinctPairs_;
    predictedPosition_ = other.predictedPosition_;
}

MLRResult& MLRResult::operator=(const MLRResult& other) {
    if (this != &other) {
        ScoreClsResult::operator=(other);
        prediction_ = other.prediction_;
        copyPairs(other);
        layoutOwner_ = other.layoutOwner_;
        distinctPairs_ = other.distinctPairs_;
        predictedPosition_ = other.predictedPosition_;
    }
    return *this;
}

MLRResult::~MLRResult() {
    releasePairs();
}

void MLRResult::copyPairs(const MLRResult& other) {
    releasePairs();
    pairs_.reserve(other.pairs_.size());
    for (const ValuePercent& pair : other.pairs_) {
        pairs_.emplace_back(pair.first->Clone(), pair.second);
    }
}

void MLRResult::releasePairs() {
    for (ValuePercent& pair : pairs_) {
        delete pair.first;
    }
    pairs_.clear();
    layoutOwner_ = nullptr;
    distinctPairs_ = false;
}

void MLRResult::SetPrediction(ScoreValue* prediction) {
    prediction_.Set(prediction);
}

ScoreValue* MLRResult::GetPrediction() const {
    return prediction_.Get();
}

const ScoreDictVar* MLRResult::GetTarget() const {
    return prediction_.GetTarget();
}

void MLRResult::SetConfidence(double) {}

double MLRResult::GetConfidence() const {
    const ScoreValue* prediction = prediction_.Get();
    // Among distinct pairs the one that matches is the first that does.
    if (distinctPairs_ && prediction != nullptr && predictedPosition_ < pairs_.size() &&
        *pairs_[predictedPosition_].first == *prediction) {
        return pairs_[predictedPosition_].second;
    }
    return GetPercent(prediction);
}

ScoreResult::ResultType MLRResult::GetScoreResultType() const {
    return RT_MLR;
}

bool MLRResult::AddValuePercent(ScoreValue* value, double percent) {
    std::unique_ptr<ScoreValue> owned(value);
    const ScoreDictVar* target = prediction_.GetTarget();
    if (owned == nullptr || target == nullptr || !target->IsValidValue(owned.get()) ||
        target->IsMissingValue(owned.get())) {
        return false;
    }
    layoutOwner_ = nullptr;
    distinctPairs_ = false;
    pairs_.emplace_back(owned.get(), percent);
    owned.release();
    return true;
}

double MLRResult::GetPercent(const ScoreValue* value) const {
    if (value == nullptr) {
        return kNoPercent;
    }
    for (const ValuePercent& pair : pairs_) {
        if (*pair.first == *value) {
            return pair.second;
        }
    }
    return kNoPercent;
}

const std::vector<ScoreClsResult::ValuePercent>& MLRResult::GetAllValuePercent() const {
    return pairs_;
}

bool MLRResult::SetPercent(const std::string& category, double percent) {
    for (ValuePercent& pair : pairs_) {
        if (pair.first->GetString() == category) {
            pair.second = percent;
            return true;
        }
    }
    return false;
}

} // namespace MCQuillon_931
