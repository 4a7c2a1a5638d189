/*
 * Copies the owned value through Clone, so two entries do not share one; the source must still
 * hold its value, which a moved-from entry does not.
 */
#include "core_interface/dictionary/CategoryEntry.h"

CategoryEntry::CategoryEntry(ScoreValue* value, std::string label)
    : value_(value), label_(std::move(label)) {}

CategoryEntry::CategoryEntry(const CategoryEntry& other)
    : value_(other.value_->Clone()), label_(other.label_) {}

CategoryEntry& CategoryEntry::operator=(const CategoryEntry& other) {
    if (this != &other) {
        value_.reset(other.value_->Clone());
        label_ = other.label_;
    }
    return *this;
}
