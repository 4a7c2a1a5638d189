#pragma once
// A case record that a host fills row after row without allocating: each
// slot keeps its value objects and the setters overwrite them in place.
// Slots start absent.
//
// Built from a dictionary, a slot knows its field: SetText converts by the
// field's type, and numbers are clamped into [low, high] for a field under
// outlier treatment 2 (as extreme values).

#include "core_interface/values/DateTimeValue.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/records/ScoreCaseRecord.h"
#include "core_interface/dictionary/ScoreDictionary.h"
#include "core_interface/values/StringValue.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class BaseCaseRecord : public ScoreCaseRecord {
public:
    // One slot per name, in order; a repeated name keeps its first slot
    // for GetIndex.
    explicit BaseCaseRecord(const std::vector<std::string>& fieldNames, bool indexed = true);
    // One slot per field of the dictionary, in its order. The fields must
    // outlive the record.
    explicit BaseCaseRecord(const ScoreDictionary& dictionary, bool indexed = true);
    BaseCaseRecord(const BaseCaseRecord&) = delete;
    BaseCaseRecord& operator=(const BaseCaseRecord&) = delete;
    ~BaseCaseRecord() override;

    int GetNumSlots() const { return static_cast<int>(view_.size()); }
    const std::string& GetName(int slot) const { return slots_[slot].name; }

    // The setters ignore a slot out of range.
    // A number (a date-time number for a date-time field).
    // Inline for the common case, a numeric slot that holds a number object.
    void SetNumber(int slot, double x) {
        if (inRange(slot)) {
            Slot& s = slots_[slot];
            if (s.number && (s.var == nullptr || s.var->GetType() != ScoreDictVar::VAR_DATETIME)) {
                s.number->SetDoubleValue(s.var ? s.var->ApplyOutlierTreatment(x) : x);
                view_[slot] = s.number.get();
                return;
            }
            setNumberOfNewSlot(slot, x);
        }
    }
    void SetString(int slot, const std::string& text);
    // Converts text by the slot's field type: a number for a numeric field,
    // a date-time for a date-time field, the text itself otherwise. A text
    // that does not convert is kept as a text value, which the field then
    // refuses as invalid; returns false in that case.
    bool SetText(int slot, const std::string& text);
    // Takes ownership; null makes the slot absent.
    void SetValue(int slot, ScoreValue* value);
    void SetAbsent(int slot);
    void SetAllAbsent();

    bool IsIndexed() const override { return indexed_; }
    int GetIndex(const std::string& name) const override;
    ScoreValue* GetValue(int index) const override;
    ScoreValue* GetValue(const std::string& name) const override;
    const std::vector<ScoreValue*>& GetValues() const override { return view_; }

private:
    struct Slot {
        std::string name;
        const ScoreDictVar* var = nullptr;
        std::unique_ptr<NumericValue> number;
        std::unique_ptr<StringValue> text;
        std::unique_ptr<DateTimeValue> dateTime;
        std::unique_ptr<ScoreValue> other;
    };

    void addSlot(const std::string& name, const ScoreDictVar* var);
    bool inRange(int slot) const { return slot >= 0 && slot < GetNumSlots(); }
    void setDateTime(int slot, double secondsSince1970);
    void setNumberOfNewSlot(int slot, double x);

    std::vector<Slot> slots_;
    std::vector<ScoreValue*> view_;
    std::unordered_map<std::string, int> byName_;
    bool indexed_;
};
