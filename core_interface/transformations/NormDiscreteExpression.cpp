/*
 * Compares the input's value with one fixed category and answers 1 or 0 in result_, which the next
 * evaluation overwrites. An invalid input is passed on and a missing one is settled before the
 * comparison, so neither is taken for a plain mismatch.
 */
#include "core_interface/transformations/NormDiscreteExpression.h"

#include "core_interface/functions/BuiltinFunction.h"
#include "core_interface/values/StringValue.h"

NormDiscreteExpression::NormDiscreteExpression(std::unique_ptr<DerivedExpression> input,
                                               std::string value,
                                               std::optional<double> mapMissingTo)
    : input_(std::move(input)), text_(std::move(value)), mapMissingTo_(mapMissingTo) {
    // Parsed once for all cases; number_ stays empty when the text is no number.
    double x = 0.0;
    if (NumericValue::Parse(text_, x))
        number_ = x;
}

NormDiscreteExpression::NormDiscreteExpression(const NormDiscreteExpression& other)
    : DerivedExpression(other), input_(other.input_->Clone()), text_(other.text_),
      number_(other.number_), mapMissingTo_(other.mapMissingTo_) {}

const ScoreValue* NormDiscreteExpression::Evaluate(const ScoreCaseRecord* record) const {
    const ScoreValue* value = input_->Evaluate(record);
    if (IsInvalid(value))
        return value;
    if (value == nullptr)
        return mapMissingTo_ ? result_.SetNumber(*mapMissingTo_) : nullptr;
    return result_.SetNumber(matches(*value) ? 1.0 : 0.0);
}

// For the category "1", the number 1.0 matches while the text "1.0" does not. Without number_, no
// numeric value can match.
bool NormDiscreteExpression::matches(const ScoreValue& value) const {
    if (value.GetType() == ScoreValue::VAL_STRING)
        return static_cast<const StringValue&>(value).GetStringRef() == text_;
    return number_ && value.GetDouble() == *number_;
}

void NormDiscreteExpression::CollectInputs(std::vector<const ScoreDictVar*>& inputs) const {
    input_->CollectInputs(inputs);
}

std::unique_ptr<DerivedExpression> NormDiscreteExpression::Clone() const {
    return std::make_unique<NormDiscreteExpression>(*this);
}
