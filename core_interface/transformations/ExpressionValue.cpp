/*
 * Holds one result at a time: each setter writes into the value object of its own kind and points
 * current_ at it. The pointer returned lasts as long as this object, but the next set of that kind
 * changes what it shows.
 */
#include "core_interface/transformations/ExpressionValue.h"

const ScoreValue* ExpressionValue::SetNumber(double x) {
    number_.SetDoubleValue(x);
    return current_ = &number_;
}

const ScoreValue* ExpressionValue::SetBool(bool truth) {
    boolean_.SetBool(truth);
    return current_ = &boolean_;
}

const ScoreValue* ExpressionValue::SetText(std::string_view text) {
    text_.assign(text);
    return TakeTextBuffer();
}

const ScoreValue* ExpressionValue::TakeTextBuffer() {
    string_.SetString(text_);
    return current_ = &string_;
}

const ScoreValue* ExpressionValue::CopyOf(const ScoreValue& value) {
    if (value.GetType() == ScoreValue::VAL_STRING)
        return SetText(static_cast<const StringValue&>(value).GetStringRef());
    // Told by class, before the numeric fallback below would make it a number.
    if (const auto* boolean = dynamic_cast<const BooleanValue*>(&value))
        return SetBool(boolean->GetBool());
    return SetNumber(value.GetDouble());
}
