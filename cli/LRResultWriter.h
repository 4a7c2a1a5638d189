#pragma once
// Linear, general linear and generalized linear (continuous target) results
// (LRResult): predicted, stddev, ci_lower, ci_upper.

#include "api/ResultColumnRules.h"
#include "cli/ResultWriter.h"

namespace quillon::host {

class LRResultWriter : public ResultWriter {
public:
    // In prediction-only mode the model computes no standard error and no
    // interval, so those cells stay empty.
    // `shown`: the uncertainty cells the document supports; the others stay
    // empty.
    explicit LRResultWriter(bool predictionOnly, api::UncertaintyColumns shown = {})
        : predictionOnly_(predictionOnly), shown_(std::move(shown)) {}

    ScoreResult::ResultType GetResultType() const override { return ScoreResult::RT_LR; }
    std::vector<std::string> GetColumns() const override;
    void AppendCells(std::string& out, const ScoreResult& result) const override;

private:
    bool predictionOnly_;
    api::UncertaintyColumns shown_;
};

} // namespace quillon::host
