#pragma once
// What a model's results look like, decided once per model: the result
// kind, the columns in the command line's names and order, the category
// order of the probability columns, and which uncertainty columns can be
// trusted.

#include "core_interface/models/ScoreModel.h"
#include "core_interface/records/ScoreResult.h"
#include "quillon/quillon.hpp"

#include <optional>
#include <string>
#include <vector>

namespace quillon::api {

struct ResultLayout {
    ResultKind kind = ResultKind::Continuous;
    ScoreResult::ResultType resultType = ScoreResult::RT_LR; // what GetScore returns
    std::vector<std::string> categories;                     // the probability columns' order
    bool standardError = true;                               // stddev can be filled
    bool interval = true;                                    // ci_lower and ci_upper can be filled
    std::vector<OutputColumn> columns;                       // "status" last
};

// The layout of `model`'s results; nothing for a model whose results have
// no column layout here.
std::optional<ResultLayout> LayoutOf(const ScoreModel& model);

} // namespace quillon::api
