#pragma once
// The categories of a field, in the order they were entered. A set made
// from the data dictionary's Value list is complete: later additions are
// refused. A set started while reading the model document grows.
//
// GetState: 0 the set holds no category; 1 its categories were declared by
// the data dictionary; 2 they were added while reading the model document.

#include "core_interface/dictionary/CategoryEntry.h"
#include "core_interface/values/ScoreValue.h"

#include <string>
#include <unordered_map>
#include <vector>

class CategorySet {
public:
    enum Origin { DECLARED, FROM_MODEL };
    enum State { STATE_EMPTY = 0, STATE_DECLARED = 1, STATE_ADDED = 2 };

    explicit CategorySet(Origin origin) : origin_(origin) {}

    Origin GetOrigin() const { return origin_; }
    State GetState() const;
    int GetNumCategories() const { return static_cast<int>(entries_.size()); }
    const std::vector<CategoryEntry>& GetCategories() const { return entries_; }

    // Enters a data dictionary Value. Takes ownership of value; a null or
    // repeated value is refused (and deleted) with false.
    bool DeclareCategory(ScoreValue* value, const std::string& label);
    // Enters a category found in the model document. Takes ownership of
    // value; refused (and deleted) with false when the set is DECLARED, the
    // value is null, or the set holds it already.
    bool AddCategory(ScoreValue* value, const std::string& label);

    // The position of the category equal (==) to value, or -1.
    int Find(const ScoreValue& value) const;
    bool Contains(const ScoreValue& value) const { return Find(value) >= 0; }

private:
    bool insert(ScoreValue* value, const std::string& label);

    Origin origin_;
    std::vector<CategoryEntry> entries_;
    // Look-up by value without a scan: numbers by their double (with -0 as
    // 0), texts by their bytes.
    std::unordered_map<double, int> numberIndex_;
    std::unordered_map<std::string, int> textIndex_;
};
