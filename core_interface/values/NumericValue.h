#pragma once
// A numeric value: one double. The system-missing value (the lowest finite
// double) stands for an absent number.

#include "core_interface/values/ScoreValue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

class NumericValue : public ScoreValue {
public:
    NumericValue() : ScoreValue(Storage::NUMBER) {}
    explicit NumericValue(double value) : ScoreValue(Storage::NUMBER), value_(value) {}
    NumericValue(const NumericValue& other) : ScoreValue(Storage::NUMBER), value_(other.value_) {}
    NumericValue& operator=(const NumericValue& other) {
        value_ = other.value_;
        return *this;
    }
    // The number the text spells (see Parse); the system-missing value
    // when it spells none.
    explicit NumericValue(const std::string& text);

    // Inline: every value of every case is tested against it.
    static constexpr double GetSysmisValue() { return std::numeric_limits<double>::lowest(); }
    static constexpr double GetInfinity() { return std::numeric_limits<double>::infinity(); }
    static bool IsSystemMissingValue(double x) { return x == GetSysmisValue(); }
    // Equal when |a - b| <= 1e-12 * max(1, |a|, |b|); infinities equal
    // only themselves. Inline: design values compare with it per term.
    static bool IsEqual(double a, double b) {
        if (a == b)
            return true;
        if (!std::isfinite(a) || !std::isfinite(b))
            return false;
        const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
        return std::fabs(a - b) <= 1e-12 * scale;
    }
    // Reads a whole text as a double: optional surrounding blanks, an
    // optional sign, decimal or scientific notation, and INF, -INF, NaN in
    // any letter case. False when the text is anything else.
    static bool Parse(const std::string& text, double& out);
    // The shortest text that reads back to the same double; a whole number
    // has no decimal point and -0 is "0". Infinities are "INF" and "-INF",
    // a NaN is "NaN".
    static std::string Format(double x);

    // What dynamic_cast<NumericValue*> gives (this class and every class
    // derived from it), without the run-time type search.
    static NumericValue* Cast(ScoreValue* value) {
        const Storage storage = value == nullptr ? Storage::OTHER : value->GetStorage();
        return storage == Storage::NUMBER || storage == Storage::DATE_TIME
                   ? static_cast<NumericValue*>(value)
                   : nullptr;
    }
    // The value when it is a number of kind VAL_NUMERIC, whose GetDouble()
    // is GetDoubleValue(); null for texts, date-times and other values.
    static const NumericValue* AsNumber(const ScoreValue* value) {
        return value != nullptr && value->GetStorage() == Storage::NUMBER
                   ? static_cast<const NumericValue*>(value)
                   : nullptr;
    }

    void SetDoubleValue(double value) { value_ = value; }
    double GetDoubleValue() const { return value_; }

    bool SetValue(const std::string& text) override;
    std::string GetValue() const override { return Format(value_); }
    ScoreValue* Clone() const override { return new NumericValue(*this); }
    bool IsIdentical(const ScoreValue& other) const override;
    bool Equal(const ScoreValue& other) const override;
    bool IsLess(const ScoreValue& other) const override;
    // Final: AsNumber's readers take the stored double for both.
    bool IsSystemMissingValue() const final { return IsSystemMissingValue(value_); }
    int GetInt() const override;
    double GetDouble() const final { return value_; }
    std::string GetString() const override { return Format(value_); }
    ValueType GetType() const override { return VAL_NUMERIC; }

protected:
    // For DateTimeValue, which marks itself DATE_TIME.
    NumericValue(Storage storage, double value) : ScoreValue(storage), value_(value) {}

    double value_ = 0.0;
};
