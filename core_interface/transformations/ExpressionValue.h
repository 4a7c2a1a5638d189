#pragma once
// The reusable result of one expression node: a number, a boolean or a
// text, kept in value objects made once, so that computing a case
// allocates nothing beyond the growth of a text.

#include "core_interface/values/BooleanValue.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <string_view>

class ExpressionValue {
public:
    ExpressionValue() = default;
    // A copy holds nothing: results are per node and per case.
    ExpressionValue(const ExpressionValue&) {}
    ExpressionValue& operator=(const ExpressionValue&) = delete;

    const ScoreValue* SetNumber(double x);
    const ScoreValue* SetBool(bool truth);
    const ScoreValue* SetText(std::string_view text);
    // A copy of value's number or text (a date-time keeps its number).
    const ScoreValue* CopyOf(const ScoreValue& value);
    void Clear() { current_ = nullptr; }
    // The latest value set, or null after Clear.
    const ScoreValue* Get() const { return current_; }
    std::string& TextBuffer() { return text_; }
    // Makes the text built in TextBuffer the value.
    const ScoreValue* TakeTextBuffer();

private:
    NumericValue number_;
    BooleanValue boolean_;
    StringValue string_;
    std::string text_;
    const ScoreValue* current_ = nullptr;
};
