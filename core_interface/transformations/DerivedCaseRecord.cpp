/*
 * Presents computed fields as a record by caching one pointer per field. Refresh must run after
 * the fields are computed for a case; until then the slots hold null or the previous case's
 * pointers.
 */
#include "core_interface/transformations/DerivedCaseRecord.h"

#include "core_interface/transformations/TransformVar.h"

DerivedCaseRecord::DerivedCaseRecord(std::vector<const TransformVar*> fields)
    : fields_(std::move(fields)), values_(fields_.size(), nullptr) {
    // emplace keeps the first position when a name repeats, though the later field still has its
    // own slot.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        byName_.emplace(fields_[i]->GetName(), static_cast<int>(i));
}

void DerivedCaseRecord::Refresh() {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        values_[i] = fields_[i]->GetCurrentValue();
}

int DerivedCaseRecord::GetIndex(const std::string& name) const {
    const auto found = byName_.find(name);
    return found != byName_.end() ? found->second : -1;
}

ScoreValue* DerivedCaseRecord::GetValue(int index) const {
    if (index < 0 || index >= static_cast<int>(values_.size()))
        return nullptr;
    return values_[index];
}

ScoreValue* DerivedCaseRecord::GetValue(const std::string& name) const {
    // An unknown name becomes index -1, which the range check turns into null.
    return GetValue(GetIndex(name));
}
