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

// The target's categories in column order: the declared values in their
// order (the ordinal order for an ordinal target); without declared values,
// the order the models report them (their texts in byte order). Each once.
std::vector<std::string> CategoryColumnOrder(const ScoreDictVar& target);

} // namespace quillon::api
