#include "model/PCovMatrix.h"

#include "model/NameIndex.h"
#include "model/RegressionModel.h"

#include <algorithm>

namespace MCQuillon_931 {

namespace {

// 16 Mi entries (128 MB) whatever the document; beyond that, 64 entries for
// each cell that the document gives (a sparse matrix is fine, a handful of
// cells for millions of entries is not).
constexpr std::size_t kDenseEntriesAlways = std::size_t{1} << 24;
constexpr std::size_t kDenseEntriesPerCell = 64;

int layoutFor(const RegressionModel& model) {
    switch (static_cast<int>(model.GetModelType())) {
    case 1:
        return PCovMatrix::MULTINOMIAL;
    case 7:
        return PCovMatrix::ORDINAL;
    default:
        return PCovMatrix::PLAIN;
    }
}

int dimensionFor(int layout, int numParameters, int numCategories) {
    switch (layout) {
    case PCovMatrix::ORDINAL:
        // Fewer than two target categories leave no thresholds; the matrix
        // never has a negative size.
        return std::max(0, numParameters + numCategories - 2);
    case PCovMatrix::MULTINOMIAL:
        return numParameters * numCategories;
    default:
        return numParameters;
    }
}

} // namespace

PCovMatrix::PCovMatrix(RegressionModel* model)
    : model_(model), parameterMap_(&model->GetParameterMap()), layout_(layoutFor(*model)),
      numParameters_(static_cast<int>(model->GetParameterMap().size())) {
    categoryMap_ = layout_ == PLAIN ? nullptr : &model->GetCategoryMap();
    numCategories_ = layout_ == PLAIN ? 2 : static_cast<int>(categoryMap_->size());
    dimension_ = dimensionFor(layout_, numParameters_, numCategories_);
}

std::size_t PCovMatrix::DenseEntries() const {
    return static_cast<std::size_t>(dimension_) * static_cast<std::size_t>(dimension_);
}

std::size_t PCovMatrix::DenseEntryLimit(std::size_t cells) {
    return std::max(kDenseEntriesAlways, kDenseEntriesPerCell * cells);
}

int PCovMatrix::parameterIndex(const std::string& name) const {
    return IndexOfName(*parameterMap_, name);
}

int PCovMatrix::storedParameterIndex(const std::string& name) {
    if (parameterIndex_.size() != parameterMap_->size()) {
        parameterIndex_ =
            std::unordered_map<std::string, int>(parameterMap_->begin(), parameterMap_->end());
        lastRowIndex_ = -1;
        rowColumns_.clear();
    }
    const auto found = parameterIndex_.find(name);
    return found == parameterIndex_.end() ? -1 : found->second;
}

int PCovMatrix::rowParameterIndex(const std::string& name) {
    if (lastRowIndex_ >= 0 && parameterIndex_.size() == parameterMap_->size() &&
        name == lastRowName_)
        return lastRowIndex_;
    const int index = storedParameterIndex(name);
    if (index >= 0) {
        lastRowName_ = name;
        lastRowIndex_ = index;
    }
    nextColumn_ = 0;
    return index;
}

int PCovMatrix::columnParameterIndex(const std::string& name) {
    const std::size_t position = nextColumn_++;
    if (position < rowColumns_.size() && parameterIndex_.size() == parameterMap_->size() &&
        rowColumns_[position].first == name)
        return rowColumns_[position].second;
    const int index = storedParameterIndex(name);
    if (position < rowColumns_.size())
        rowColumns_[position] = {name, index};
    else if (position == rowColumns_.size())
        rowColumns_.emplace_back(name, index);
    return index;
}

int PCovMatrix::categoryCode(const std::string& category) const {
    const ScoreDictVar* target = model_->GetTargetVar();
    if (target == nullptr) {
        return -1;
    }
    const CategoryEncoder* encoder = target->GetCategoryEncoder();
    return encoder == nullptr ? -1 : encoder->GetIndex(category);
}

bool PCovMatrix::storeSymmetric(int row, int column, double value) {
    if (row < 0 || column < 0 || row >= dimension_ || column >= dimension_) {
        return false;
    }
    if (cells_.empty()) {
        cells_.assign(dimension_, std::vector<double>(dimension_, 0.0));
    }
    cells_[row][column] = value;
    cells_[column][row] = value;
    return true;
}

bool PCovMatrix::SetCell(const std::string& p1, const std::string& p2, double value) {
    if (layout_ == MULTINOMIAL) {
        return false;
    }
    int i2 = rowParameterIndex(p2);
    int i1 = columnParameterIndex(p1);
    if (i1 < 0 || i2 < 0) {
        return false;
    }
    if (layout_ == ORDINAL) {
        i1 += numCategories_ - 2;
        i2 += numCategories_ - 2;
    }
    return storeSymmetric(i1, i2, value);
}

bool PCovMatrix::SetCell(const std::string& p1, const std::string& p2, const std::string& category1,
                         const std::string& category2, double value) {
    if (layout_ == PLAIN) {
        return false;
    }
    const int i2 = rowParameterIndex(p2);
    const int i1 = columnParameterIndex(p1);
    const int c1 = categoryCode(category1);
    const int c2 = categoryCode(category2);
    if (i1 < 0 || i2 < 0 || c1 < 0 || c2 < 0) {
        return false;
    }
    if (layout_ == ORDINAL) {
        if (i1 != 0 || i2 != 0) {
            return false;
        }
        return storeSymmetric(c1, c2, value);
    }
    return storeSymmetric(i1 + c1 * numParameters_, i2 + c2 * numParameters_, value);
}

bool PCovMatrix::SetCell(const std::string& p1, const std::string& p2, const std::string& category,
                         bool parameterTakesRow, double value) {
    if (layout_ != ORDINAL) {
        return false;
    }
    const int i2 = rowParameterIndex(p2);
    const int i1 = columnParameterIndex(p1);
    const int c = categoryCode(category);
    if (i1 < 0 || i2 < 0 || c < 0) {
        return false;
    }
    const int shift = numCategories_ - 2;
    return parameterTakesRow ? storeSymmetric(shift + i1, c, value)
                             : storeSymmetric(c, shift + i2, value);
}

bool PCovMatrix::AdoptCells(const std::vector<std::vector<double>>& cells) {
    const auto square = [this](const std::vector<double>& row) {
        return row.size() == static_cast<std::size_t>(dimension_);
    };
    if (!cells.empty() && (cells.size() != static_cast<std::size_t>(dimension_) ||
                           !std::all_of(cells.begin(), cells.end(), square)))
        return false;
    cells_ = cells;
    return true;
}

std::size_t PCovMatrix::ReadableExtent() const {
    return std::min(parameterMap_->size(), cells_.size());
}

double PCovMatrix::GetCell(int row, int column) const {
    // Scoring reads past the parameter block on purpose and must see zero;
    // the stored extent bounds the read as well.
    const int limit = static_cast<int>(ReadableExtent());
    if (row < 0 || column < 0 || row >= limit || column >= limit) {
        return 0.0;
    }
    return cells_[row][column];
}

double PCovMatrix::GetCell(const std::string& p1, const std::string& p2) const {
    if (layout_ != PLAIN) {
        return 0.0;
    }
    return GetCell(parameterIndex(p1), parameterIndex(p2));
}

} // namespace MCQuillon_931
