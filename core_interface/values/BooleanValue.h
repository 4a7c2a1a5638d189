#pragma once
// A PMML boolean result: the number 1 or 0, whose text is "true" or
// "false", so that it fits a numeric field as a number and a boolean
// (text) field as the words PMML uses.

#include "core_interface/values/NumericValue.h"

#include <string>

class BooleanValue : public NumericValue {
public:
    explicit BooleanValue(bool value = false) : NumericValue(value ? 1.0 : 0.0) {}

    void SetBool(bool value) { SetDoubleValue(value ? 1.0 : 0.0); }
    bool GetBool() const { return GetDoubleValue() != 0.0; }

    std::string GetValue() const override { return GetString(); }
    std::string GetString() const override { return GetBool() ? "true" : "false"; }
    ScoreValue* Clone() const override { return new BooleanValue(*this); }

    // The truth of a value: a number is true when not 0; a text is true
    // for "true" or "1" and false for "false" or "0". False when the
    // value is neither.
    static bool TruthOf(const ScoreValue& value, bool& truth);
};
