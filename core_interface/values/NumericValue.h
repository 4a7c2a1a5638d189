#pragma once
// A numeric value: one double. The system-missing value (the lowest finite
// double) stands for an absent number.

#include "core_interface/values/ScoreValue.h"

#include <limits>
#include <string>

class NumericValue : public ScoreValue {
public:
    NumericValue() = default;
    explicit NumericValue(double value) : value_(value) {}
    // The number the text spells (see Parse); the system-missing value
    // when it spells none.
    explicit NumericValue(const std::string& text);

    // Inline: every value of every case is tested against it.
    static constexpr double GetSysmisValue() { return std::numeric_limits<double>::lowest(); }
    static constexpr double GetInfinity() { return std::numeric_limits<double>::infinity(); }
    static bool IsSystemMissingValue(double x) { return x == GetSysmisValue(); }
    // Equal when |a - b| <= 1e-12 * max(1, |a|, |b|); infinities equal
    // only themselves.
    static bool IsEqual(double a, double b);
    // Reads a whole text as a double: optional surrounding blanks, an
    // optional sign, decimal or scientific notation, and INF, -INF, NaN in
    // any letter case. False when the text is anything else.
    static bool Parse(const std::string& text, double& out);
    // The shortest text that reads back to the same double; a whole number
    // has no decimal point and -0 is "0". Infinities are "INF" and "-INF",
    // a NaN is "NaN".
    static std::string Format(double x);

    void SetDoubleValue(double value) { value_ = value; }
    double GetDoubleValue() const { return value_; }

    bool SetValue(const std::string& text) override;
    std::string GetValue() const override { return Format(value_); }
    ScoreValue* Clone() const override { return new NumericValue(*this); }
    bool IsIdentical(const ScoreValue& other) const override;
    bool Equal(const ScoreValue& other) const override;
    bool IsLess(const ScoreValue& other) const override;
    bool IsSystemMissingValue() const override { return IsSystemMissingValue(value_); }
    int GetInt() const override;
    double GetDouble() const override { return value_; }
    std::string GetString() const override { return Format(value_); }
    ValueType GetType() const override { return VAL_NUMERIC; }

protected:
    double value_ = 0.0;
};
