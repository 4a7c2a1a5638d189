/*
 * Holds a field's replacement value, fallback and bounds, with the system-missing number meaning
 * "not given" until a setter runs. Copies are deep, because the replacement is cloned.
 */
#include "core_interface/dictionary/VarStats.h"

#include "core_interface/values/NumericValue.h"

VarStats::VarStats()
    : fallback_(NumericValue::GetSysmisValue()), low_(NumericValue::GetSysmisValue()),
      high_(NumericValue::GetSysmisValue()) {}

VarStats::VarStats(const VarStats& other)
    : ScoreVarStats(other),
      replacement_(other.replacement_ ? other.replacement_->Clone() : nullptr),
      fallback_(other.fallback_), low_(other.low_), high_(other.high_) {}

VarStats& VarStats::operator=(const VarStats& other) {
    if (this != &other) {
        SetMissingReplacement(other.replacement_.get());
        fallback_ = other.fallback_;
        low_ = other.low_;
        high_ = other.high_;
    }
    return *this;
}

VarStats::~VarStats() = default;

void VarStats::SetMissingReplacement(const ScoreValue* value) {
    // The clone is made before reset deletes the old value, so an object's own replacement may be
    // passed in.
    replacement_.reset(value ? value->Clone() : nullptr);
}
