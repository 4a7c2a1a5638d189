#pragma once
// One category of a field: its value (owned) and its display label.

#include "core_interface/values/ScoreValue.h"

#include <memory>
#include <string>

class CategoryEntry {
public:
    // Takes ownership of value, which must not be null.
    CategoryEntry(ScoreValue* value, std::string label);
    CategoryEntry(const CategoryEntry& other);
    CategoryEntry& operator=(const CategoryEntry& other);
    CategoryEntry(CategoryEntry&&) noexcept = default;
    CategoryEntry& operator=(CategoryEntry&&) noexcept = default;
    ~CategoryEntry() = default;

    const ScoreValue* GetValue() const { return value_.get(); }
    // The value's text.
    std::string GetString() const { return value_->GetString(); }
    const std::string& GetLabel() const { return label_; }

private:
    std::unique_ptr<ScoreValue> value_;
    std::string label_;
};
