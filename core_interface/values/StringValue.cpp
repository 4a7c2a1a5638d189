/*
 * Compares texts byte-wise and converts them to numbers only when asked. Its order mirrors
 * NumericValue::IsLess, which puts a number before a text.
 */
#include "core_interface/values/StringValue.h"

#include "core_interface/values/NumericValue.h"

bool StringValue::SetValue(const std::string& text) {
    text_ = text;
    return true;
}

namespace {

// Another text value's text without a copy where it is a StringValue.
template <typename Compare>
bool compareTexts(const std::string& mine, const ScoreValue& other, Compare compare) {
    if (const StringValue* text = StringValue::Cast(&other))
        return compare(mine, text->GetStringRef());
    // Serves a class that reports VAL_STRING but is not marked TEXT.
    return compare(mine, other.GetString());
}

} // namespace

bool StringValue::IsIdentical(const ScoreValue& other) const {
    // The type is tested first, so the text "1" is not identical to the number 1.
    return other.GetType() == VAL_STRING &&
           compareTexts(text_, other,
                        [](const std::string& a, const std::string& b) { return a == b; });
}

bool StringValue::IsLess(const ScoreValue& other) const {
    // Every number orders before every text.
    return other.GetType() == VAL_STRING &&
           compareTexts(text_, other,
                        [](const std::string& a, const std::string& b) { return a < b; });
}

int StringValue::GetInt() const {
    double number = 0.0;
    if (!NumericValue::Parse(text_, number))
        return 0;
    // NumericValue does the truncating and saturating: "3.9" gives 3 and "1e20" gives INT_MAX.
    return NumericValue(number).GetInt();
}

double StringValue::GetDouble() const {
    double number = 0.0;
    return NumericValue::Parse(text_, number) ? number : NumericValue::GetSysmisValue();
}
