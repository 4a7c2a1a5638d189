#include "model/PPCMatrix.h"

#include "model/NameIndex.h"
#include "model/RegressionModel.h"

#include <atomic>

namespace MCQuillon_931 {

PPCMatrix::PPCMatrix(RegressionModel* model)
    : parameterMap_(&model->GetParameterMap()), predictorMap_(&model->GetPredictorMap()) {
    cells_.resize(parameterMap_->size());
    for (std::vector<std::unique_ptr<ScoreValue>>& row : cells_) {
        row.resize(predictorMap_->size());
    }
}

PPCMatrix::~PPCMatrix() = default;

std::unique_ptr<ScoreValue>* PPCMatrix::slotAt(int parameter, int predictor) {
    // The registries' current sizes bound the look-up, and so do the cells
    // made at construction, in case a registry grew since.
    if (parameter < 0 || parameter >= static_cast<int>(parameterMap_->size()) ||
        parameter >= static_cast<int>(cells_.size())) {
        return nullptr;
    }
    std::vector<std::unique_ptr<ScoreValue>>& row = cells_[parameter];
    if (predictor < 0 || predictor >= static_cast<int>(predictorMap_->size()) ||
        predictor >= static_cast<int>(row.size())) {
        return nullptr;
    }
    return &row[predictor];
}

bool PPCMatrix::SetCell(const std::string& parameter, const std::string& predictor,
                        ScoreValue* value) {
    std::unique_ptr<ScoreValue> owned(value);
    std::unique_ptr<ScoreValue>* slot =
        slotAt(IndexOfName(*parameterMap_, parameter), IndexOfName(*predictorMap_, predictor));
    if (slot == nullptr) {
        return false;
    }
    *slot = std::move(owned);
    revision_ = nextRevision();
    return true;
}

std::uint64_t PPCMatrix::nextRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

ScoreValue* PPCMatrix::GetCell(const std::string& parameter, const std::string& predictor) {
    std::unique_ptr<ScoreValue>* slot =
        slotAt(IndexOfName(*parameterMap_, parameter), IndexOfName(*predictorMap_, predictor));
    return slot == nullptr ? nullptr : slot->get();
}

const ScoreValue* PPCMatrix::GetCell(const std::string& parameter,
                                     const std::string& predictor) const {
    return const_cast<PPCMatrix*>(this)->GetCell(parameter, predictor);
}

ScoreValue* PPCMatrix::GetCell(int parameter, int predictor) {
    std::unique_ptr<ScoreValue>* slot = slotAt(parameter, predictor);
    return slot == nullptr ? nullptr : slot->get();
}

const ScoreValue* PPCMatrix::GetCell(int parameter, int predictor) const {
    return const_cast<PPCMatrix*>(this)->GetCell(parameter, predictor);
}

void PPCMatrix::Display(std::ostream& out) const {
    out << "Begin display of PPCMatrix object." << std::endl;
    out << "Number of parameters = " << parameterMap_->size()
        << ", number of predictors = " << predictorMap_->size() << std::endl;
    for (const std::vector<std::unique_ptr<ScoreValue>>& row : cells_) {
        for (const std::unique_ptr<ScoreValue>& cell : row) {
            if (cell) {
                out << '\t' << cell->GetString();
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
