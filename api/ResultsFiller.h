#pragma once
// Turns each case's result object into its row of the columnar Results,
// with the command line's rules: a number it leaves empty is NaN, a row
// whose status is not 0 is NaN throughout, and a result that is not a
// finite number is never reported with status 0.

#include "api/ResultLayout.h"
#include "core_interface/records/ScoreClsResult.h"
#include "core_interface/records/ScoreResult.h"
#include "families/RowBlockPlan.h"
#include "quillon/quillon.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillon::detail {

class ResultsFiller {
public:
    ResultsFiller(const api::ResultLayout& layout,
                  std::shared_ptr<const std::vector<OutputColumn>> columns, bool predictionOnly);

    // Sizes `results` for `rows` rows, keeping its arrays' storage, and
    // writes its numbers, category index and status there.
    void Prepare(Results& results, std::size_t rows);
    // Sizes `results` for `rows` rows and writes its numbers, category
    // index and status into `into`, which `results` then views; throws
    // Error(InvalidArgument) naming a span of the wrong count or length.
    void Prepare(Results& results, std::size_t rows, const ResultSpans& into);
    // Row `row` of a scored case.
    void FillScored(Results& results, std::size_t row, const ScoreResult& result);
    // Whether rows scored by a linear row plan can be filled: a linear
    // regression's continuous results.
    bool TakesPlannedRows() const;
    // Where a plan writes rows from `first` on: straight into this call's
    // result columns, so that nothing is copied after it.
    MCQuillon_931::RowBlockPlan::Outputs PlannedOutputs(std::size_t first) const;
    // Rows [first, first + count), as a plan wrote them at PlannedOutputs,
    // made scored cases' rows in place; plain[r] is cleared for each row
    // whose numbers the checks of a scored case refuse (one not finite),
    // which the per-case path must then score over what is written here.
    void FillPlannedRows(Results& results, std::size_t first, std::size_t count,
                         std::uint8_t* plain) const;
    // Row `row` of a case with status `code` (not 0).
    void FillUnscored(Results& results, std::size_t row, std::int64_t code);
    // The Batch column of row `row`'s first invalid value (-1: none).
    static void NoteFirstInvalid(Results& results, std::size_t row, std::int32_t column) {
        results.firstInvalid_[row] = column;
    }
    static void SetTallies(Results& results, const std::vector<Results::ColumnTally>& tallies) {
        results.tallies_ = tallies;
    }

private:
    // A number as the model gave it; the system-missing number is an empty
    // cell (NaN), and any other non-finite number marks the row.
    double CellOf(double value);
    double PredictionOf(const ScoreResult& result);
    void FillContinuous(std::vector<double>& cells, const ScoreResult& result);
    void FillCategorical(Results& results, std::size_t row, std::vector<double>& cells,
                         const ScoreResult& result);
    void PrepareOwnDetails(Results& results, std::size_t rows) const;
    void CheckSpans(const ResultSpans& into, std::size_t rows) const;
    void FillSurvival(std::vector<double>& cells, const ScoreResult& result);
    bool InUsualPlaces(const std::vector<ScoreClsResult::ValuePercent>& pairs) const;

    const api::ResultLayout& layout_;
    std::shared_ptr<const std::vector<OutputColumn>> columns_;
    std::vector<std::size_t> numberColumnAt_;
    bool predictionOnly_;
    std::vector<double> cells_; // one row's numbers, reused
    // Where this call's numbers (per numeric column), category indexes and
    // statuses go: the Results' own arrays or the caller's.
    std::vector<double*> numberOut_;
    std::int32_t* categoryIndexOut_ = nullptr;
    std::int64_t* statusOut_ = nullptr;
    // Where category c's pair usually is: the models report their pairs in
    // the byte order of the texts, so c's rank in that order (empty when two
    // categories share a text). A row whose pairs are all there costs one
    // comparison per category instead of a search.
    std::vector<std::size_t> usualPair_;
    bool nonFinite_ = false;
};

} // namespace quillon::detail
