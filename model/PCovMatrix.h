#pragma once
// The covariance matrix of the parameter estimates (PCovMatrix/PCovCell).
// The layout follows the model kind: plain (one row per parameter), ordinal
// (the first parameter is split into one threshold per target category) or
// multinomial (one block of parameters per target category). The dense
// cells are made when the first cell is stored: a model whose document has
// no PCovMatrix holds none, whatever its number of parameters.

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace MCQuillon_931 {

class RegressionModel;

class PCovMatrix {
public:
    enum Layout { PLAIN = 0, ORDINAL = 1, MULTINOMIAL = 2 };

    // Layout and dimension come from the model's type and registries now.
    explicit PCovMatrix(RegressionModel* model);
    PCovMatrix(const PCovMatrix&) = default;
    PCovMatrix(PCovMatrix&&) = default;
    PCovMatrix& operator=(const PCovMatrix&) = default;
    PCovMatrix& operator=(PCovMatrix&&) = default;
    ~PCovMatrix() = default;

    // Parameter by parameter; refused in the multinomial layout.
    bool SetCell(const std::string& p1, const std::string& p2, double value);
    // Between parameters of two target categories (thresholds when ordinal).
    bool SetCell(const std::string& p1, const std::string& p2, const std::string& category1,
                 const std::string& category2, double value);
    // Between a threshold and a parameter (ordinal only); parameterTakesRow
    // says whether p1 (true) or p2 (false) gives the parameter position.
    bool SetCell(const std::string& p1, const std::string& p2, const std::string& category,
                 bool parameterTakesRow, double value);

    // Takes the cells that a matrix of the same layout and size made
    // before (an empty matrix included); false, taking nothing, when the
    // size differs.
    bool AdoptCells(const std::vector<std::vector<double>>& cells);

    // 0.0 outside the parameter block.
    double GetCell(int row, int column) const;
    // The rows and columns GetCell(int, int) reads from the stored cells:
    // the parameter block, bounded by what is stored.
    std::size_t ReadableExtent() const;
    // Plain layout only; 0.0 otherwise or for a name that is not registered.
    double GetCell(const std::string& p1, const std::string& p2) const;

    // Empty until a cell is stored.
    const std::vector<std::vector<double>>& GetMatrix() const { return cells_; }
    int GetLayout() const { return layout_; }
    bool HasCells() const { return !cells_.empty(); }

    // The entries of the dense matrix that storing a cell makes.
    std::size_t DenseEntries() const;
    // The most dense entries that a document giving `cells` covariance
    // cells may claim: a fixed allowance, or a multiple of what it gives.
    static std::size_t DenseEntryLimit(std::size_t cells);

private:
    int parameterIndex(const std::string& name) const;
    // The same for storing: a hash index over the model's parameter names,
    // rebuilt whenever the registry has grown (names are only ever added),
    // since a document stores each of up to millions of cells by name.
    int storedParameterIndex(const std::string& name);
    // The same for the second parameter of a cell: a document lists its
    // cells row by row, so that name is most often the previous cell's.
    int rowParameterIndex(const std::string& name);
    // The same for the first parameter, called after rowParameterIndex:
    // a row most often names the columns of the row before it, in order.
    int columnParameterIndex(const std::string& name);
    int categoryCode(const std::string& category) const;
    // Stores at (row, column) and its mirror; false when outside the matrix.
    bool storeSymmetric(int row, int column, double value);

    RegressionModel* model_;
    std::vector<std::vector<double>> cells_;
    const std::map<std::string, int>* parameterMap_;
    std::unordered_map<std::string, int> parameterIndex_;
    std::string lastRowName_;
    int lastRowIndex_ = -1;
    std::vector<std::pair<std::string, int>> rowColumns_;
    std::size_t nextColumn_ = 0;
    const std::map<std::string, int>* categoryMap_;
    int layout_;
    int numParameters_;
    int numCategories_;
    int dimension_;
};

} // namespace MCQuillon_931
