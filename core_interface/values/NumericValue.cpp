#include "core_interface/values/NumericValue.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string_view>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(const std::string& text) {
    std::string_view view(text);
    while (!view.empty() && isBlank(view.front()))
        view.remove_prefix(1);
    while (!view.empty() && isBlank(view.back()))
        view.remove_suffix(1);
    return view;
}

// A number too large or too small for a double reads as IEEE rounding gives
// it (an infinity, a subnormal or zero), as an XML Schema double does.
// strtod_l with the C locale does that rounding whatever the host's locale.
double roundedOutOfRange(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(text.c_str(), nullptr, cLocale);
}

} // namespace

NumericValue::NumericValue(const std::string& text)
    : ScoreValue(Storage::NUMBER), value_(GetSysmisValue()) {
    Parse(text, value_);
}

bool NumericValue::Parse(const std::string& text, double& out) {
    std::string_view view = trimmed(text);
    // from_chars takes no leading plus; a second sign after it stays an error.
    if (view.size() > 1 && view.front() == '+' && view[1] != '-' && view[1] != '+')
        view.remove_prefix(1);
    if (view.empty())
        return false;
    double parsed = 0.0;
    const char* last = view.data() + view.size();
    const auto [end, error] = std::from_chars(view.data(), last, parsed);
    if (end != last)
        return false;
    if (error == std::errc::result_out_of_range)
        parsed = roundedOutOfRange(std::string(view));
    else if (error != std::errc())
        return false;
    out = parsed;
    return true;
}

std::string NumericValue::Format(double x) {
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x > 0 ? "INF" : "-INF";
    if (x == 0.0)
        return "0";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

bool NumericValue::SetValue(const std::string& text) {
    return Parse(text, value_);
}

bool NumericValue::IsIdentical(const ScoreValue& other) const {
    return other.GetType() != VAL_STRING && value_ == other.GetDouble();
}

bool NumericValue::Equal(const ScoreValue& other) const {
    return other.GetType() != VAL_STRING && IsEqual(value_, other.GetDouble());
}

bool NumericValue::IsLess(const ScoreValue& other) const {
    if (other.GetType() == VAL_STRING)
        return true;
    return value_ < other.GetDouble();
}

int NumericValue::GetInt() const {
    if (std::isnan(value_))
        return 0;
    if (value_ >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value_ <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value_);
}
