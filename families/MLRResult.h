#pragma once
// The result of a categorical model (multinomial, binary logistic, ordinal):
// the predicted category and the probability of each target category, in
// the order the categories were added.

#include "core_interface/records/ScoreClsResult.h"
#include "families/OwnedPrediction.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class ScoreDictVar;
class ScoreValue;

namespace MCQuillon_931 {

// Final: the models that lay out a result read its prediction through
// PredictionValue, which must be what GetPrediction gives.
class MLRResult final : public ScoreClsResult {
public:
    static constexpr int kResultType = 3;

    explicit MLRResult(const ScoreDictVar* target);
    MLRResult(const MLRResult& other);
    MLRResult& operator=(const MLRResult& other);
    ~MLRResult() override;

    void SetPrediction(ScoreValue* prediction) override;
    ScoreValue* GetPrediction() const override;
    const ScoreDictVar* GetTarget() const override;
    // The confidence is the percent of the predicted category; setting one
    // does nothing.
    void SetConfidence(double confidence) override;
    double GetConfidence() const override;
    ResultType GetScoreResultType() const override;
    // Refuses (and deletes) a value that the target does not accept or
    // counts as missing.
    bool AddValuePercent(ScoreValue* value, double percent) override;
    double GetPercent(const ScoreValue* value) const override;
    const std::vector<ValuePercent>& GetAllValuePercent() const override;
    // The first pair whose value reads as category gets percent; false when
    // none does.
    bool SetPercent(const std::string& category, double percent);

    // A model that added every pair itself, in its own category order,
    // marks the result with its key; while the mark holds and the count
    // matches, it updates the pairs by position instead of by text. Adding
    // a pair clears the mark. distinctPairs: no two pairs' values are equal.
    void MarkLayout(const void* owner, bool distinctPairs) {
        layoutOwner_ = owner;
        distinctPairs_ = distinctPairs;
    }
    bool HasLayout(const void* owner, std::size_t count) const {
        return owner != nullptr && layoutOwner_ == owner && pairs_.size() == count;
    }
    // Only under HasLayout: position is below the pair count.
    void SetPercentAt(std::size_t position, double percent) { pairs_[position].second = percent; }
    // Where the predicted category's pair probably is: with distinct pairs
    // the confidence looks there first and searches only when that pair is
    // not the prediction's.
    void SetPredictedPosition(std::size_t position) { predictedPosition_ = position; }
    // GetPrediction without the virtual call.
    ScoreValue* PredictionValue() const { return prediction_.Get(); }

private:
    void copyPairs(const MLRResult& other);
    void releasePairs();

    OwnedPrediction prediction_;
    // The pairs' values are owned (released by releasePairs).
    std::vector<ValuePercent> pairs_;
    const void* layoutOwner_ = nullptr;
    bool distinctPairs_ = false;
    std::size_t predictedPosition_ = 0;
};

} // namespace MCQuillon_931
