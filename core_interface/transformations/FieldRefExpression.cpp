/*
 * Reads one bound field for the current case, from the field itself when it is derived and from
 * the record otherwise, then sorts the outcome into a value, a missing one or an invalid one.
 * Nothing is computed here, so a derived field must already have been computed for this case when
 * Evaluate runs.
 */
#include "core_interface/transformations/FieldRefExpression.h"

#include "core_interface/transformations/TransformVar.h"

FieldRefExpression::FieldRefExpression(const ScoreDictVar* field, ScoreValue* mapMissingTo)
    : field_(field), mapMissingTo_(mapMissingTo) {}

FieldRefExpression::FieldRefExpression(const FieldRefExpression& other)
    : DerivedExpression(other), field_(other.field_),
      mapMissingTo_(other.mapMissingTo_ ? other.mapMissingTo_->Clone() : nullptr) {}

const ScoreValue* FieldRefExpression::Evaluate(const ScoreCaseRecord* record) const {
    const ScoreValue* value = readField(record);
    // A derived field gives null both when missing and when invalid, so invalidity is tested
    // first; otherwise mapMissingTo would replace an invalid value.
    if (value == nullptr && field_->IsDerived() &&
        static_cast<const TransformVar*>(field_)->IsCurrentInvalid())
        return Invalid();
    if (value == nullptr || field_->IsMissingValue(value))
        return mapMissingTo_.get();
    return value;
}

const ScoreValue* FieldRefExpression::readField(const ScoreCaseRecord* record) const {
    if (field_->IsDerived())
        return static_cast<const TransformVar*>(field_)->GetCurrentValue();
    if (record == nullptr)
        return nullptr;
    // By the position the model bound, else by name, as the models read.
    const ScoreValue* value = nullptr;
    // A null at the bound position still falls through to the look-up by name.
    if (record->IsIndexed() && field_->GetCaseIndex() >= 0)
        value = record->GetValue(field_->GetCaseIndex());
    if (value == nullptr)
        value = record->GetValue(field_->GetName());
    return value;
}

void FieldRefExpression::CollectInputs(std::vector<const ScoreDictVar*>& inputs) const {
    inputs.push_back(field_);
}

std::unique_ptr<DerivedExpression> FieldRefExpression::Clone() const {
    return std::make_unique<FieldRefExpression>(*this);
}
