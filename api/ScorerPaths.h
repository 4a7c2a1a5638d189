#pragma once
// Which path a Scorer takes for plain rows. Scorers send runs of plain rows
// through a model's row plan when it has one; turned off, every row takes
// the per-case path, the reference the plan must match bit for bit (the
// differential tests score both ways). Process-wide; read when a Score call
// starts.

#include <cstddef>

namespace quillon::detail {

void EnablePlannedRows(bool enabled);
// How many rows the plans have scored in this process, so that a test can
// tell that the path it compares was taken.
std::size_t PlannedRowsScored();

} // namespace quillon::detail
