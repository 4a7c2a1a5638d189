/*
 * Hands out one owned value for every case without looking at the record. Callers get a pointer to
 * that value, not a copy, so it lives as long as the expression.
 */
#include "core_interface/transformations/ConstantExpression.h"

ConstantExpression::ConstantExpression(ScoreValue* value) : value_(value) {}

ConstantExpression::ConstantExpression(const ConstantExpression& other)
    : DerivedExpression(other), value_(other.value_ ? other.value_->Clone() : nullptr) {}

const ScoreValue* ConstantExpression::Evaluate(const ScoreCaseRecord*) const {
    return value_.get();
}

void ConstantExpression::CollectInputs(std::vector<const ScoreDictVar*>&) const {}

std::unique_ptr<DerivedExpression> ConstantExpression::Clone() const {
    return std::make_unique<ConstantExpression>(*this);
}
