/*
 * Keeps categories in entry order and finds their positions through two hash maps, one for numbers
 * and one for texts. Both ways of entering end in insert, which takes ownership, refuses repeats
 * through Find and files the position in one of the maps.
 */
#include "core_interface/dictionary/CategorySet.h"

#include "core_interface/values/StringValue.h"

#include <cmath>
#include <memory>

namespace {

// -0 and 0 are one category.
double numberKey(double x) {
    return x == 0.0 ? 0.0 : x;
}

// Date-time values count as numbers here and share numberIndex_ with numeric ones, so the caller
// has to enter values of one kind.
bool isNumber(const ScoreValue& value) {
    return value.GetType() != ScoreValue::VAL_STRING;
}

} // namespace

// An empty set reports STATE_EMPTY even when its origin is DECLARED, yet AddCategory still refuses
// to fill it.
CategorySet::State CategorySet::GetState() const {
    if (entries_.empty())
        return STATE_EMPTY;
    return origin_ == DECLARED ? STATE_DECLARED : STATE_ADDED;
}

bool CategorySet::DeclareCategory(ScoreValue* value, const std::string& label) {
    return insert(value, label);
}

bool CategorySet::AddCategory(ScoreValue* value, const std::string& label) {
    if (origin_ == DECLARED) {
        delete value;
        return false;
    }
    return insert(value, label);
}

int CategorySet::Find(const ScoreValue& value) const {
    if (isNumber(value)) {
        const auto found = numberIndex_.find(numberKey(value.GetDouble()));
        return found == numberIndex_.end() ? -1 : found->second;
    }
    // A StringValue's text is looked up in place; other text values are copied.
    const StringValue* text = StringValue::Cast(&value);
    const auto found =
        text ? textIndex_.find(text->GetStringRef()) : textIndex_.find(value.GetString());
    return found == textIndex_.end() ? -1 : found->second;
}

bool CategorySet::insert(ScoreValue* value, const std::string& label) {
    std::unique_ptr<ScoreValue> owned(value);
    // A NaN equals nothing, so it could never be found again.
    if (!owned || Contains(*owned) || (isNumber(*owned) && std::isnan(owned->GetDouble())))
        return false;
    const int position = GetNumCategories();
    // The index is filled while owned still holds the value, since release() empties it.
    if (isNumber(*owned))
        numberIndex_.emplace(numberKey(owned->GetDouble()), position);
    else
        textIndex_.emplace(owned->GetString(), position);
    entries_.emplace_back(owned.release(), label);
    return true;
}
