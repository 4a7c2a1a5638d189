#pragma once
// The finished covariance cells of one PCovMatrix are kept with the parsed
// document (TableCells::KeepMemo) after its first complete, accepted read;
// a further translation of the same document takes a copy of them instead
// of reading the cells again. The memo's key is what the cells were placed
// by besides the document: reader kind, model type, parameter and category
// names with their positions.

#include "core_interface/xml/TableCells.h"
#include "model/PCovMatrix.h"
#include "model/RegressionModel.h"
#include "plugin/ReaderKind.h"

#include <string>
#include <vector>

namespace MCQuillon_931 {

std::vector<std::string> CovarianceMemoKey(ReaderKind kind, const RegressionModel& model);

// Takes the kept cells into `table` when they were kept for this key;
// false (nothing taken) otherwise.
bool TakeKeptCovariance(const TableCells& cells, const std::vector<std::string>& key,
                        PCovMatrix& table);

} // namespace MCQuillon_931
