#include "plugin/CovarianceMemo.h"

#include <map>

namespace MCQuillon_931 {

namespace {

// Each entry as "position name", so that neither a name nor its position
// can change unnoticed.
void AddNames(const char* what, const std::map<std::string, int>& names,
              std::vector<std::string>& key) {
    key.push_back(what + std::to_string(names.size()));
    for (const auto& [name, position] : names)
        key.push_back(std::to_string(position) + ' ' + name);
}

} // namespace

std::vector<std::string> CovarianceMemoKey(ReaderKind kind, const RegressionModel& model) {
    std::vector<std::string> key{"PCovMatrix cells",
                                 "kind " + std::to_string(static_cast<int>(kind)),
                                 "model type " + std::to_string(static_cast<int>(model.GetModelType()))};
    AddNames("parameters ", model.GetParameterMap(), key);
    AddNames("categories ", model.GetCategoryMap(), key);
    return key;
}

bool TakeKeptCovariance(const TableCells& cells, const std::vector<std::string>& key,
                        PCovMatrix& table) {
    const auto memo = cells.Memo();
    return memo != nullptr && memo->MadeFor(key) && table.AdoptCells(memo->Cells());
}

} // namespace MCQuillon_931
