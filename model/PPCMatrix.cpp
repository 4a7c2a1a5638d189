/*
 * Stores score values by parameter and predictor in sparse rows, each kept sorted by predictor
 * index so that look-ups and insertions can search by halving. Names become indices through the
 * model's two maps, which are held by pointer and so must outlive the matrix. Reads by position
 * and stores pass the same bounds test, and a successful store also takes a fresh revision number.
 */
#include "model/PPCMatrix.h"

#include "model/NameIndex.h"
#include "model/RegressionModel.h"

#include <algorithm>
#include <atomic>

namespace MCQuillon_931 {

PPCMatrix::PPCMatrix(RegressionModel* model)
    : parameterMap_(&model->GetParameterMap()), predictorMap_(&model->GetPredictorMap()) {
    // The row count is fixed here: a parameter registered later has no row and is refused, while a
    // predictor registered later is accepted, since only its map's current size bounds it.
    rows_.resize(parameterMap_->size());
}

PPCMatrix::~PPCMatrix() = default;

bool PPCMatrix::inMatrix(int parameter, int predictor) const {
    // The registries' current sizes bound the look-up, and so do the rows
    // made at construction, in case a registry grew since.
    return parameter >= 0 && parameter < static_cast<int>(parameterMap_->size()) &&
           parameter < static_cast<int>(rows_.size()) && predictor >= 0 &&
           predictor < static_cast<int>(predictorMap_->size());
}

const PPCMatrix::Cell* PPCMatrix::find(int parameter, int predictor) const {
    if (!inMatrix(parameter, predictor)) {
        return nullptr;
    }
    const Row& row = rows_[parameter];
    // In a row holding predictors 1, 4 and 7, a search for 5 stops at 7, so the equality test
    // below is what turns a near miss into null.
    auto at = std::lower_bound(row.begin(), row.end(), predictor,
                               [](const Cell& cell, int k) { return cell.predictor < k; });
    return at != row.end() && at->predictor == predictor ? &*at : nullptr;
}

bool PPCMatrix::SetCell(const std::string& parameter, const std::string& predictor,
                        ScoreValue* value) {
    // Owned before the look-ups, so that the early return deletes the value too.
    std::unique_ptr<ScoreValue> owned(value);
    const int p = IndexOfName(*parameterMap_, parameter);
    const int k = IndexOfName(*predictorMap_, predictor);
    if (!inMatrix(p, k)) {
        return false;
    }
    Row& row = rows_[p];
    auto at = std::lower_bound(row.begin(), row.end(), k, [](const Cell& cell, int column) {
        return cell.predictor < column;
    });
    if (at != row.end() && at->predictor == k) {
        at->value = std::move(owned);
    } else {
        // Inserting at the search position keeps the row ascending. Cells may move, but the values
        // stay where they are on the heap, so pointers from GetCell survive.
        row.insert(at, Cell{k, std::move(owned)});
    }
    revision_ = nextRevision();
    return true;
}

std::uint64_t PPCMatrix::nextRevision() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: the increment is atomic, so no two calls get the same number, and
    // no other data is published through the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

ScoreValue* PPCMatrix::GetCell(const std::string& parameter, const std::string& predictor) {
    return GetCell(IndexOfName(*parameterMap_, parameter), IndexOfName(*predictorMap_, predictor));
}

const ScoreValue* PPCMatrix::GetCell(const std::string& parameter,
                                     const std::string& predictor) const {
    return const_cast<PPCMatrix*>(this)->GetCell(parameter, predictor);
}

ScoreValue* PPCMatrix::GetCell(int parameter, int predictor) {
    const Cell* cell = find(parameter, predictor);
    return cell == nullptr ? nullptr : cell->value.get();
}

const ScoreValue* PPCMatrix::GetCell(int parameter, int predictor) const {
    return const_cast<PPCMatrix*>(this)->GetCell(parameter, predictor);
}

void PPCMatrix::Display(std::ostream& out) const {
    out << "Begin display of PPCMatrix object." << std::endl;
    out << "Number of parameters = " << parameterMap_->size()
        << ", number of predictors = " << predictorMap_->size() << std::endl;
    const int predictors = static_cast<int>(predictorMap_->size());
    for (int p = 0; p < static_cast<int>(rows_.size()); ++p) {
        for (int k = 0; k < predictors; ++k) {
            const Cell* cell = find(p, k);
            if (cell != nullptr && cell->value) {
                out << '\t' << cell->value->GetString();
            } else {
                out << '\t' << " Null\t";
            }
        }
        out << std::endl;
    }
    out << std::endl;
    out << "End display of PPCMatrix object." << std::endl;
}

} // namespace MCQuillon_931
