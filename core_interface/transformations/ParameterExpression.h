#pragma once
// A FieldRef inside a DefineFunction: the value of one of the function's
// ParameterFields for the call being computed.

#include "core_interface/transformations/DerivedExpression.h"

#include <memory>

class ParameterExpression : public DerivedExpression {
public:
    // slot belongs to the function and must outlive the expression;
    // mapMissingTo (taken over) may be null.
    ParameterExpression(const ScoreValue* const* slot, ScoreValue* mapMissingTo);
    ParameterExpression(const ParameterExpression& other);

    const ScoreValue* Evaluate(const ScoreCaseRecord* record) const override;
    void CollectInputs(std::vector<const ScoreDictVar*>& inputs) const override;
    std::unique_ptr<DerivedExpression> Clone() const override;

private:
    const ScoreValue* const* slot_;
    std::unique_ptr<ScoreValue> mapMissingTo_;
};
