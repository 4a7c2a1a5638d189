/*
 * Gives the argument that the function's slot points to at the moment of evaluation. The slot has
 * to be filled before the body is evaluated, and a null in it counts as a missing argument.
 */
#include "core_interface/transformations/ParameterExpression.h"

ParameterExpression::ParameterExpression(const ScoreValue* const* slot, ScoreValue* mapMissingTo)
    : slot_(slot), mapMissingTo_(mapMissingTo) {}

// The copy reads the same slot as the original, but owns its mapMissingTo.
ParameterExpression::ParameterExpression(const ParameterExpression& other)
    : DerivedExpression(other), slot_(other.slot_),
      mapMissingTo_(other.mapMissingTo_ ? other.mapMissingTo_->Clone() : nullptr) {}

const ScoreValue* ParameterExpression::Evaluate(const ScoreCaseRecord*) const {
    const ScoreValue* value = *slot_;
    return value != nullptr ? value : mapMissingTo_.get();
}

// The arguments are the call site's inputs; the body reads none of its own.
void ParameterExpression::CollectInputs(std::vector<const ScoreDictVar*>&) const {}

std::unique_ptr<DerivedExpression> ParameterExpression::Clone() const {
    return std::make_unique<ParameterExpression>(*this);
}
