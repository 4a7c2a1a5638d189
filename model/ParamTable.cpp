/*
 * Keeps a dense table of coefficient cells, one row per target category and one column per
 * parameter, sized once from the model's maps. Calls by name turn into indices through those maps,
 * which are held by pointer and so must outlive the table. Reads and writes then meet in one
 * bounds-checked look-up, which gives null outside the table.
 */
#include "model/ParamTable.h"

#include "model/NameIndex.h"
#include "model/RegressionModel.h"

namespace MCQuillon_931 {

// With 3 categories and 5 parameters this makes 3 rows of 5 default cells, so a cell that was
// never set reads as a default one, not as null.
ParamTable::ParamTable(RegressionModel* model)
    : cells_(model->GetCategoryMap().size(),
             std::vector<ParamTableCell>(model->GetParameterMap().size())),
      categoryMap_(&model->GetCategoryMap()), parameterMap_(&model->GetParameterMap()) {}

ParamTableCell* ParamTable::cellAt(int category, int parameter) {
    // A registry that grew after the table was made must not reach past the
    // cells, so the table's own extent bounds the look-up too.
    if (category < 0 || category >= static_cast<int>(categoryMap_->size()) ||
        category >= static_cast<int>(cells_.size())) {
        return nullptr;
    }
    std::vector<ParamTableCell>& row = cells_[category];
    // If a sixth parameter joins after a table was made with five, index 5 passes the registry's
    // bound but fails the row's, and the result is null.
    if (parameter < 0 || parameter >= GetNumOfParameters() ||
        parameter >= static_cast<int>(row.size())) {
        return nullptr;
    }
    return &row[parameter];
}

bool ParamTable::SetCell(const std::string& category, const std::string& parameter,
                         const ParamTableCell& cell) {
    // The cell is overwritten in place, so a pointer obtained earlier from GetCell sees the new
    // contents.
    ParamTableCell* target = GetCell(category, parameter);
    if (target == nullptr) {
        return false;
    }
    *target = cell;
    return true;
}

ParamTableCell* ParamTable::GetCell(const std::string& category, const std::string& parameter) {
    return cellAt(IndexOfName(*categoryMap_, category), IndexOfName(*parameterMap_, parameter));
}

const ParamTableCell* ParamTable::GetCell(const std::string& category,
                                          const std::string& parameter) const {
    return const_cast<ParamTable*>(this)->GetCell(category, parameter);
}

const ParamTableCell* ParamTable::GetCell(int category, int parameter) const {
    return const_cast<ParamTable*>(this)->cellAt(category, parameter);
}

int ParamTable::GetParameterIndex(const std::string& parameter) const {
    return IndexOfName(*parameterMap_, parameter);
}

int ParamTable::GetNumOfParameters() const {
    return static_cast<int>(parameterMap_->size());
}

void ParamTable::Display(std::ostream& out) const {
    out << "Begin display of ParamTable object." << std::endl;
    out << "Number of categories = " << categoryMap_->size()
        << ", number of parameters = " << parameterMap_->size() << std::endl;
    // Walks the stored cells, not the registries, so the counts printed above can exceed the rows
    // and columns shown if a registry has grown.
    for (const std::vector<ParamTableCell>& row : cells_) {
        for (const ParamTableCell& cell : row) {
            out << "\tBeta=" << cell.GetBeta() << " df=" << cell.GetDf();
        }
        out << std::endl;
    }
    out << std::endl;
    out << "End display of ParamTable object." << std::endl;
}

} // namespace MCQuillon_931
