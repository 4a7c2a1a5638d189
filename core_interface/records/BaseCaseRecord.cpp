/*
 * Holds one case's values in slots that can be refilled for case after case. A slot has separate
 * text, number, date-time and other objects, the first three created on first use and then reused.
 * For each slot view_ points to the object that is current, or is null when the value is absent.
 * Setters fill an object and then redirect view_, which is all that GetValue reads.
 */
#include "core_interface/records/BaseCaseRecord.h"

#include <algorithm>

BaseCaseRecord::BaseCaseRecord(const std::vector<std::string>& fieldNames, bool indexed)
    : indexed_(indexed) {
    slots_.reserve(fieldNames.size());
    for (const std::string& name : fieldNames)
        addSlot(name, nullptr);
}

BaseCaseRecord::BaseCaseRecord(const ScoreDictionary& dictionary, bool indexed)
    : indexed_(indexed) {
    slots_.reserve(dictionary.GetVars().size());
    for (const ScoreDictVar* var : dictionary.GetVars())
        addSlot(var->GetName(), var);
}

BaseCaseRecord::~BaseCaseRecord() = default;

void BaseCaseRecord::addSlot(const std::string& name, const ScoreDictVar* var) {
    Slot slot;
    slot.name = name;
    slot.var = var;
    // emplace keeps the first entry, so with a duplicate name the later slot can be reached only
    // by index.
    byName_.emplace(name, static_cast<int>(slots_.size()));
    slots_.push_back(std::move(slot));
    // view_ must stay as long as slots_, because one index serves both.
    view_.push_back(nullptr);
}

// A date-time slot, or a numeric one without its number object yet.
void BaseCaseRecord::setNumberOfNewSlot(int slot, double x) {
    Slot& s = slots_[slot];
    // Date-times leave here, before the outlier treatment that applies to other slots with a
    // field.
    if (s.var && s.var->GetType() == ScoreDictVar::VAR_DATETIME) {
        setDateTime(slot, x);
        return;
    }
    if (s.var)
        x = s.var->ApplyOutlierTreatment(x);
    if (!s.number)
        s.number = std::make_unique<NumericValue>();
    s.number->SetDoubleValue(x);
    view_[slot] = s.number.get();
}

void BaseCaseRecord::SetString(int slot, const std::string& text) {
    if (!inRange(slot))
        return;
    Slot& s = slots_[slot];
    if (!s.text)
        s.text = std::make_unique<StringValue>();
    s.text->SetString(text);
    view_[slot] = s.text.get();
}

bool BaseCaseRecord::SetText(int slot, const std::string& text) {
    if (!inRange(slot))
        return false;
    const ScoreDictVar* var = slots_[slot].var;
    double number = 0.0;
    // A slot built from a bare name has no field and counts as a string, so "12" stays text there.
    const ScoreDictVar::VarType type = var ? var->GetType() : ScoreDictVar::VAR_STRING;
    switch (type) {
    case ScoreDictVar::VAR_NUMERIC:
        if (NumericValue::Parse(text, number)) {
            SetNumber(slot, number);
            return true;
        }
        break;
    case ScoreDictVar::VAR_DATETIME:
        if (DateTimeValue::ParseIso(text, number)) {
            setDateTime(slot, number);
            return true;
        }
        break;
    case ScoreDictVar::VAR_STRING:
        SetString(slot, text);
        return true;
    }
    // Kept as text, so that the field refuses it as an invalid value.
    SetString(slot, text);
    // False can therefore mean two things: a slot out of range, where nothing was stored, or text
    // such as "abc" in a numeric slot, which was stored as a string.
    return false;
}

void BaseCaseRecord::SetValue(int slot, ScoreValue* value) {
    // Ownership is taken before the range check, so a value for a bad slot is deleted instead of
    // leaked.
    std::unique_ptr<ScoreValue> owned(value);
    if (!inRange(slot))
        return;
    // This deletes the slot's previous value of this kind, so pointers to it from an earlier
    // GetValue become invalid.
    slots_[slot].other = std::move(owned);
    view_[slot] = slots_[slot].other.get();
}

void BaseCaseRecord::SetAbsent(int slot) {
    // Only the view is cleared; the slot's objects remain for the next case to reuse.
    if (inRange(slot))
        view_[slot] = nullptr;
}

void BaseCaseRecord::SetAllAbsent() {
    std::fill(view_.begin(), view_.end(), nullptr);
}

int BaseCaseRecord::GetIndex(const std::string& name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? -1 : found->second;
}

ScoreValue* BaseCaseRecord::GetValue(int index) const {
    return inRange(index) ? view_[index] : nullptr;
}

ScoreValue* BaseCaseRecord::GetValue(const std::string& name) const {
    // An unknown name arrives as -1, which the range check turns into null, the same answer as for
    // an absent value.
    return GetValue(GetIndex(name));
}

void BaseCaseRecord::setDateTime(int slot, double secondsSince1970) {
    Slot& s = slots_[slot];
    if (!s.dateTime)
        s.dateTime = std::make_unique<DateTimeValue>();
    s.dateTime->SetDoubleValue(secondsSince1970);
    view_[slot] = s.dateTime.get();
}
