/*
 * Holds the category probabilities and the prediction of one classification, reused from case to
 * case. The prediction is either an index into the pairs or a separate value set from outside;
 * setting one clears the other. Pair values are owned here and deleted with the result.
 */
#include "regression_plugin/CategoryTableResult.h"

#include "core_interface/dictionary/CategorySet.h"
#include "core_interface/values/NumericValue.h"

namespace MCQuillon_931 {

CategoryTableResult::CategoryTableResult(const ScoreDictVar* target) : target_(target) {
    // Without a target or category set the result starts with no pairs.
    if (target == nullptr || target->GetCategorySet() == nullptr)
        return;
    // Cloned because the destructor deletes the pair values, while the originals stay with the
    // dictionary.
    for (const CategoryEntry& entry : target->GetCategorySet()->GetCategories())
        AddValuePercent(entry.GetValue()->Clone(), NumericValue::GetSysmisValue());
}

CategoryTableResult::~CategoryTableResult() {
    for (ValuePercent& pair : pairs_)
        delete pair.first;
}

void CategoryTableResult::SetPrediction(ScoreValue* value) {
    ownPrediction_.reset(value);
    predicted_ = -1;
}

ScoreValue* CategoryTableResult::GetPrediction() const {
    if (ownPrediction_)
        return ownPrediction_.get();
    return predicted_ >= 0 ? pairs_[static_cast<std::size_t>(predicted_)].first : nullptr;
}

// An outside prediction gets the probability of the category equal to it; -1.0 means no prediction
// or no such category.
double CategoryTableResult::GetConfidence() const {
    if (predicted_ >= 0)
        return pairs_[static_cast<std::size_t>(predicted_)].second;
    return ownPrediction_ ? GetPercent(ownPrediction_.get()) : -1.0;
}

bool CategoryTableResult::AddValuePercent(ScoreValue* value, double percent) {
    if (value == nullptr)
        return false;
    pairs_.emplace_back(value, percent);
    return true;
}

// Searches linearly and returns the first match.
double CategoryTableResult::GetPercent(const ScoreValue* value) const {
    if (value == nullptr)
        return -1.0;
    for (const ValuePercent& pair : pairs_)
        if (*pair.first == *value)
            return pair.second;
    return -1.0;
}

void CategoryTableResult::SetPredicted(int index) {
    ownPrediction_.reset();
    predicted_ = index;
}

// Keeps the pairs and their values, so the next case only overwrites probabilities.
void CategoryTableResult::SetMissing() {
    SetPredicted(-1);
    for (ValuePercent& pair : pairs_)
        pair.second = NumericValue::GetSysmisValue();
}

} // namespace MCQuillon_931
