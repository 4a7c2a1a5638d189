#pragma once
// PMML Constant: the same value for every case, or a missing one
// (Constant/@missing).

#include "core_interface/transformations/DerivedExpression.h"

#include <memory>

class ConstantExpression : public DerivedExpression {
public:
    // Takes over value; null stands for a missing constant.
    explicit ConstantExpression(ScoreValue* value);
    ConstantExpression(const ConstantExpression& other);

    const ScoreValue* Evaluate(const ScoreCaseRecord* record) const override;
    void CollectInputs(std::vector<const ScoreDictVar*>& inputs) const override;
    std::unique_ptr<DerivedExpression> Clone() const override;

private:
    std::unique_ptr<ScoreValue> value_;
};
