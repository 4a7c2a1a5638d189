#pragma once
// Categorical results (MLRResult, result type 3): predicted (the category
// text), one probability(<category>) per target category, confidence.

#include "cli/ResultWriter.h"
#include "core_interface/records/ScoreClsResult.h"

#include <string>
#include <vector>

namespace quillon::host {

class MLRResultWriter : public ResultWriter {
public:
    // categories: the target's category texts in column order. In
    // prediction-only mode the model reports no probabilities (a reused
    // result may still hold an earlier case's), so those cells stay empty.
    MLRResultWriter(std::vector<std::string> categories, bool predictionOnly);

    ScoreResult::ResultType GetResultType() const override { return ScoreResult::RT_MLR; }
    std::vector<std::string> GetColumns() const override;
    void AppendCells(std::string& out, const ScoreResult& result) const override;

private:
    // The first pair of column c's category; null when there is none. The
    // writer is shared by the scoring threads, so it keeps no state per case.
    const ScoreClsResult::ValuePercent*
    pairOf(std::size_t c, const std::vector<ScoreClsResult::ValuePercent>& pairs) const;
    bool inUsualPlaces(const std::vector<ScoreClsResult::ValuePercent>& pairs) const;

    std::vector<std::string> categories_;
    // Where column c's pair usually is: the models report their pairs in
    // the byte order of the category texts, so the column's rank in that
    // order (empty when two columns share a text). When every pair is
    // there, a row costs one comparison per column instead of a search.
    std::vector<std::size_t> usualPair_;
    bool predictionOnly_;
};

} // namespace quillon::host
