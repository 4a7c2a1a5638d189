#include "plugin/CovarianceMemo.h"

namespace MCQuillon_931 {

CovarianceMemo::CovarianceMemo(ReaderKind kind, const RegressionModel& model,
                               const PCovMatrix& table)
    : kind_(kind), modelType_(static_cast<int>(model.GetModelType())),
      parameters_(model.GetParameterMap()), categories_(model.GetCategoryMap()),
      cells_(table.GetMatrix()) {}

std::shared_ptr<const CovarianceMemo> CovarianceMemo::For(const TableCells& cells,
                                                          ReaderKind kind,
                                                          const RegressionModel& model) {
    auto memo = std::dynamic_pointer_cast<const CovarianceMemo>(cells.Memo());
    return memo != nullptr && memo->madeFor(kind, model) ? memo : nullptr;
}

bool CovarianceMemo::madeFor(ReaderKind kind, const RegressionModel& model) const {
    return kind == kind_ && static_cast<int>(model.GetModelType()) == modelType_ &&
           model.GetParameterMap() == parameters_ && model.GetCategoryMap() == categories_;
}

} // namespace MCQuillon_931
