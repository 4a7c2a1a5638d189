#pragma once
// The result of a categorical model (multinomial, binary logistic, ordinal):
// the predicted category and the probability of each target category, in
// the order the categories were added.

#include "core_interface/records/ScoreClsResult.h"
#include "families/OwnedPrediction.h"

#include <string>
#include <utility>
#include <vector>

class ScoreDictVar;
class ScoreValue;

namespace MCQuillon_931 {

class MLRResult : public ScoreClsResult {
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

private:
    void copyPairs(const MLRResult& other);
    void releasePairs();

    OwnedPrediction prediction_;
    // The pairs' values are owned (released by releasePairs).
    std::vector<ValuePercent> pairs_;
};

} // namespace MCQuillon_931
