#pragma once
// Dense integer codes for the categories of a field: the first category
// entered gets 0, the next 1, and so on. Codes are keyed by the category's
// text; a numeric value finds its code through the number its text spells,
// so 1, 1.0 and "1" share a code.

#include "core_interface/values/ScoreValue.h"

#include <string>
#include <unordered_map>
#include <vector>

class CategoryEncoder {
public:
    // The code of the text, entered with the next free code when new.
    int AddCategory(const std::string& text);
    // The code, or -1 for a category the encoder does not have.
    int GetIndex(const std::string& text) const;
    int GetIndex(const ScoreValue* value) const;
    int GetNumCategories() const { return static_cast<int>(texts_.size()); }
    // The text of a code; empty for a code out of range.
    std::string GetCategory(int code) const;

private:
    std::vector<std::string> texts_;
    std::unordered_map<std::string, int> byText_;
    std::unordered_map<double, int> byNumber_;
};
