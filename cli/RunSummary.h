#pragma once
// The few lines on stderr after a run: rows read and scored, rows per
// non-zero status with its meaning, and the input fields that had absent or
// invalid cells, with the first line of each.

#include "cli/InputCounts.h"

#include <string>
#include <vector>

namespace quillon::host {

// `fieldColumns` names the field columns of `counts`; `inputFields` are the model's
// input fields (only these are reported, in this order).
std::vector<std::string> RunSummaryLines(const InputCounts& counts,
                                         const std::vector<std::string>& fieldColumns,
                                         const std::vector<std::string>& inputFields);

} // namespace quillon::host
