#pragma once
// The predictor-to-parameter matrix (PPMatrix/PPCell): for each parameter
// and predictor, the exponent of a covariate or the level that a factor's
// indicator tests; empty where the document has no cell. Owns its values.
// Only the cells given are stored, one sorted list per parameter: memory
// follows the document's cells, not parameters times predictors (20,000 of
// each would otherwise take 3.2 GB of empty slots).

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class ScoreValue;

namespace MCQuillon_931 {

class RegressionModel;

class PPCMatrix {
public:
    // Sized from the model's parameter and predictor maps as they stand now.
    explicit PPCMatrix(RegressionModel* model);
    PPCMatrix(const PPCMatrix&) = delete;
    PPCMatrix& operator=(const PPCMatrix&) = delete;
    ~PPCMatrix();

    // Takes the value in every case: stored (replacing an earlier one) when
    // both names are registered, deleted at once otherwise.
    bool SetCell(const std::string& parameter, const std::string& predictor, ScoreValue* value);
    const ScoreValue* GetCell(const std::string& parameter, const std::string& predictor) const;
    ScoreValue* GetCell(const std::string& parameter, const std::string& predictor);
    // Null for an empty cell or outside the matrix.
    const ScoreValue* GetCell(int parameter, int predictor) const;
    ScoreValue* GetCell(int parameter, int predictor);

    void Display(std::ostream& out) const;

    // Calls visit(predictor, value) for each cell of the parameter that
    // GetCell would find, in ascending predictor order.
    template <class Visit> void VisitCells(int parameter, Visit visit) const {
        if (parameter < 0 || parameter >= static_cast<int>(rows_.size()) ||
            parameter >= static_cast<int>(parameterMap_->size())) {
            return;
        }
        for (const Cell& cell : rows_[parameter]) {
            if (cell.predictor < static_cast<int>(predictorMap_->size()) && cell.value) {
                visit(cell.predictor, static_cast<const ScoreValue*>(cell.value.get()));
            }
        }
    }

    // Unique in the process to this matrix's current cells: new with the
    // matrix and with every SetCell, so that what was derived from the
    // cells can tell that it is stale.
    std::uint64_t Revision() const { return revision_; }

private:
    static std::uint64_t nextRevision();

    struct Cell {
        int predictor;
        std::unique_ptr<ScoreValue> value;
    };
    using Row = std::vector<Cell>; // ascending predictor

    bool inMatrix(int parameter, int predictor) const;
    // The row's cell for the predictor, or null.
    const Cell* find(int parameter, int predictor) const;

    std::vector<Row> rows_;
    const std::map<std::string, int>* parameterMap_;
    const std::map<std::string, int>* predictorMap_;
    std::uint64_t revision_ = nextRevision();
};

} // namespace MCQuillon_931
