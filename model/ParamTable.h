#pragma once
// The parameter estimates of a model: one row per target category, one cell
// per parameter, both addressed through the model's own registries.

#include "model/ParamTableCell.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace MCQuillon_931 {

class RegressionModel;

class ParamTable {
public:
    // Sized from the model's category and parameter maps as they stand now.
    explicit ParamTable(RegressionModel* model);
    ParamTable(const ParamTable&) = default;
    ParamTable(ParamTable&&) = default;
    ParamTable& operator=(const ParamTable&) = default;
    ParamTable& operator=(ParamTable&&) = default;
    ~ParamTable() = default;

    // False, with nothing changed, when either name is not registered.
    bool SetCell(const std::string& category, const std::string& parameter,
                 const ParamTableCell& cell);
    const ParamTableCell* GetCell(const std::string& category, const std::string& parameter) const;
    ParamTableCell* GetCell(const std::string& category, const std::string& parameter);
    // Null outside the table.
    const ParamTableCell* GetCell(int category, int parameter) const;
    ParamTableCell* GetCell(int category, int parameter) { return cellAt(category, parameter); }

    int GetParameterIndex(const std::string& parameter) const;
    int GetNumOfParameters() const;
    const std::vector<std::vector<ParamTableCell>>& GetMatrix() const { return cells_; }

    void Display(std::ostream& out) const;

private:
    ParamTableCell* cellAt(int category, int parameter);

    std::vector<std::vector<ParamTableCell>> cells_;
    const std::map<std::string, int>* categoryMap_;
    const std::map<std::string, int>* parameterMap_;
};

} // namespace MCQuillon_931
