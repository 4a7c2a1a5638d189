#pragma once
// What the result columns promise, decided once per model: the order of the
// probability columns and which uncertainty cells can be trusted. The
// library and the command line both follow these rules, so they live here once.

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/models/ScoreModel.h"

#include <string>
#include <vector>

namespace quillon::api {

// The target's categories in column order: the data dictionary's Values in
// their declared order (the ordinal order for an ordinal target); without
// declared Values, the order the models report them (their texts in byte
// order). Each category once.
std::vector<std::string> CategoryColumnOrder(const ScoreDictVar& target);

struct UncertaintyColumns {
    bool standardError = true; // stddev
    bool interval = true;      // ci_lower, ci_upper
    std::string whyNoInterval; // one line for stderr when the interval is left out
};

// Without a covariance matrix (no PCovMatrix, or one of zeros only) a
// standard error would read 0 and the interval would have no width: both
// stay empty. A linear model without
// degrees of freedom (modelDF) cannot form its t interval.
UncertaintyColumns UncertaintyOf(const ScoreModel& model);

} // namespace quillon::api
