/*
 * Gives categories dense codes and finds them again by text or by number. AddCategory fills the
 * three containers, and a code is also the position of its text in texts_. A text look-up tries
 * the exact text first, then the number it spells.
 */
#include "core_interface/dictionary/CategoryEncoder.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

namespace {

double numberKey(double x) {
    return x == 0.0 ? 0.0 : x;
}

} // namespace

int CategoryEncoder::AddCategory(const std::string& text) {
    const auto found = byText_.find(text);
    if (found != byText_.end())
        return found->second;
    const int code = GetNumCategories();
    texts_.push_back(text);
    byText_.emplace(text, code);
    double number = 0.0;
    // emplace keeps the first code entered for a number: after "1" (code 0) and "1.0" (code 1),
    // the number 1 still gives 0.
    if (NumericValue::Parse(text, number))
        byNumber_.emplace(numberKey(number), code);
    return code;
}

int CategoryEncoder::GetIndex(const std::string& text) const {
    const auto found = byText_.find(text);
    if (found != byText_.end())
        return found->second;
    // With only "1" entered, "1.0" misses as text but finds its code through the number 1.
    double number = 0.0;
    if (!NumericValue::Parse(text, number))
        return -1;
    const auto byNumber = byNumber_.find(numberKey(number));
    return byNumber == byNumber_.end() ? -1 : byNumber->second;
}

int CategoryEncoder::GetIndex(const ScoreValue* value) const {
    if (value == nullptr)
        return -1;
    if (value->GetType() == ScoreValue::VAL_STRING) {
        if (const StringValue* text = StringValue::Cast(value))
            return GetIndex(text->GetStringRef());
        return GetIndex(value->GetString());
    }
    const auto found = byNumber_.find(numberKey(value->GetDouble()));
    return found == byNumber_.end() ? -1 : found->second;
}

std::string CategoryEncoder::GetCategory(int code) const {
    if (code < 0 || code >= GetNumCategories())
        return {};
    return texts_[code];
}
