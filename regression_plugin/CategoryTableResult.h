#pragma once
// The result of a RegressionModel classification: one pair per target
// category (its value and probability), made once and updated in place for
// every case, and the predicted category among them.

#include "core_interface/records/ScoreClsResult.h"

#include <memory>
#include <vector>

namespace MCQuillon_931 {

class CategoryTableResult : public ScoreClsResult {
public:
    static constexpr ResultType kResultType = RT_REGTABLE_CLS;

    // One pair per category of the target, in its category order.
    explicit CategoryTableResult(const ScoreDictVar* target);
    ~CategoryTableResult() override;
    CategoryTableResult(const CategoryTableResult&) = delete;
    CategoryTableResult& operator=(const CategoryTableResult&) = delete;

    // A prediction set from outside replaces the predicted category.
    void SetPrediction(ScoreValue* value) override;
    ScoreValue* GetPrediction() const override;
    const ScoreDictVar* GetTarget() const override { return target_; }
    // The confidence is the probability of the predicted category; setting
    // one does nothing.
    void SetConfidence(double) override {}
    double GetConfidence() const override;
    ResultType GetScoreResultType() const override { return kResultType; }
    // Appends a pair; refuses (and deletes) a null value.
    bool AddValuePercent(ScoreValue* value, double percent) override;
    double GetPercent(const ScoreValue* value) const override;
    const std::vector<ValuePercent>& GetAllValuePercent() const override { return pairs_; }

    // The probability of the category at index (target category order).
    void SetProbability(std::size_t index, double probability) {
        pairs_[index].second = probability;
    }
    // The predicted category's index; -1 for none.
    void SetPredicted(int index);
    // No prediction and missing probabilities for this case.
    void SetMissing();

private:
    const ScoreDictVar* target_;
    std::vector<ValuePercent> pairs_;
    std::unique_ptr<ScoreValue> ownPrediction_;
    int predicted_ = -1;
};

} // namespace MCQuillon_931
