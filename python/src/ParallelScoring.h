#pragma once
// Scores a table with up to N scorers at once, each taking batches of rows
// (small enough to stay in cache) in turn until none is left.

#include "InputColumns.h"
#include "ResultArrays.h"
#include "ScorerPool.h"

#include <cstddef>

namespace quillon::python {

// Call without the GIL: nothing here touches a Python object.
void ScoreInParallel(ScorerPool& pool, const ScoreOptions& options, const InputColumns& columns,
                     std::size_t rows, unsigned threads, ResultArrays& out);

} // namespace quillon::python
