#pragma once
// What each output column of `quillon score` holds for a model, with its
// scale, for `describe --fields`.

#include "quillon/quillon.hpp"

#include <string>
#include <vector>

namespace quillon::host {

struct ColumnMeaning {
    std::string column;
    std::string meaning;
};

// The columns a score run writes for `model` (status last), each explained.
std::vector<ColumnMeaning> ColumnMeaningsOf(const quillon::Model& model);

} // namespace quillon::host
