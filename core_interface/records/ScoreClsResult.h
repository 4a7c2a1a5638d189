#pragma once
// A result with the probability of each target category.

#include "core_interface/records/ScoreResult.h"

#include <utility>
#include <vector>

class ScoreClsResult : public ScoreResult {
public:
    using ValuePercent = std::pair<ScoreValue*, double>;

    ~ScoreClsResult() override;
    // Appends a category value (taken over) with its probability; false
    // when refused, and the value is then deleted.
    virtual bool AddValuePercent(ScoreValue* value, double percent) = 0;
    // The probability of the first pair whose value == value; -1.0 when
    // none.
    virtual double GetPercent(const ScoreValue* value) const = 0;
    // The pairs in the order added; the result owns their values.
    virtual const std::vector<ValuePercent>& GetAllValuePercent() const = 0;

protected:
    ScoreClsResult() = default;
    ScoreClsResult(const ScoreClsResult&) = default;
    ScoreClsResult& operator=(const ScoreClsResult&) = default;
};
