#pragma once
// The finished covariance cells of one PCovMatrix, kept with the parsed
// document (TableCells::KeepMemo) after its first complete, accepted read.
// A further translation of the same document takes a copy of them instead
// of reading the cells again: the reader and the messages are those of the
// first read, which found nothing to refuse. The memo also holds what the
// cells were placed by (reader kind, model type, parameter and category
// names) and is used only when those are the same.

#include "core_interface/xml/TableCells.h"
#include "core_interface/xml/TableMemo.h"
#include "model/PCovMatrix.h"
#include "model/RegressionModel.h"
#include "plugin/ReaderKind.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace MCQuillon_931 {

class CovarianceMemo : public TableMemo {
public:
    CovarianceMemo(ReaderKind kind, const RegressionModel& model, const PCovMatrix& table);

    // The memo kept for `cells` when it was made for this kind and model;
    // null otherwise.
    static std::shared_ptr<const CovarianceMemo> For(const TableCells& cells, ReaderKind kind,
                                                     const RegressionModel& model);

    const std::vector<std::vector<double>>& Cells() const { return cells_; }

private:
    bool madeFor(ReaderKind kind, const RegressionModel& model) const;

    ReaderKind kind_;
    int modelType_;
    std::map<std::string, int> parameters_;
    std::map<std::string, int> categories_;
    std::vector<std::vector<double>> cells_;
};

} // namespace MCQuillon_931
