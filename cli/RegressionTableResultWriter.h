#pragma once
// RegressionModel regression results (RegressionTableResult, result type
// 30): predicted, stddev, ci_lower, ci_upper, the last three empty: the
// document carries no covariance, so there is no standard error to give.

#include "cli/ResultWriter.h"

namespace quillon::host {

class RegressionTableResultWriter : public ResultWriter {
public:
    ScoreResult::ResultType GetResultType() const override { return ScoreResult::RT_REGTABLE; }
    std::vector<std::string> GetColumns() const override;
    void AppendCells(std::string& out, const ScoreResult& result) const override;
};

} // namespace quillon::host
