#pragma once
// RegressionModel classification results (CategoryTableResult, result type
// 31): the categorical columns, written from the core's ScoreClsResult
// interface as the multinomial ones are.

#include "cli/MLRResultWriter.h"

namespace quillon::host {

class CategoryTableResultWriter : public MLRResultWriter {
public:
    using MLRResultWriter::MLRResultWriter;

    ScoreResult::ResultType GetResultType() const override { return ScoreResult::RT_REGTABLE_CLS; }
};

} // namespace quillon::host
