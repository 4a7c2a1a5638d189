#include "families/ContrastCoding.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/models/ScoreModel.h"

#include <cmath>

namespace MCQuillon_931 {

void ContrastCoding::Set(int k, const Matrix& matrix, const std::vector<double>& levels) {
    const auto index = static_cast<std::size_t>(k);
    if (index >= matrices_.size()) {
        matrices_.resize(index + 1);
        levels_.resize(index + 1);
    }
    matrices_[index] = matrix;
    levels_[index] = levels;
}

int ContrastCoding::rowOf(const std::vector<double>& levels, double code) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (NumericValue::IsEqual(levels[i], code)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ContrastCoding::Lookup(int k, double level, double value, double& coded) const {
    if (!Has(k) || k >= static_cast<int>(levels_.size())) {
        return false;
    }
    const std::vector<double>& levels = levels_[k];
    const int column = rowOf(levels, level);
    const int row = rowOf(levels, value);
    const Matrix& matrix = matrices_[k];
    // The codes may outnumber the matrix rows when a document lists more
    // categories than it gives rows for.
    if (column < 0 || row < 0 || row >= static_cast<int>(matrix.size()) ||
        column >= static_cast<int>(matrix[row].size())) {
        return false;
    }
    coded = matrix[row][column];
    return true;
}

bool ContrastCoding::DesignValue(const std::vector<int>& list, const std::vector<double>& ppRow,
                                 const std::vector<double>& values, const std::vector<int>& roles,
                                 double& design) const {
    double product = 1.0;
    // Once the term is 0 it stays 0: a later overflowing power must not
    // turn it into NaN.
    bool zero = false;
    for (int k : list) {
        const double level = ppRow[k];
        if (NumericValue::IsSystemMissingValue(level)) {
            continue;
        }
        const double value = values[k];
        const bool factor =
            k < static_cast<int>(roles.size()) && roles[k] == ScoreModel::ROLE_FACTOR;
        if (factor && Has(k)) {
            double coded = 0.0;
            if (!Lookup(k, level, value, coded)) {
                return false;
            }
            if (coded == 0.0) {
                zero = true;
            } else if (!zero) {
                product *= coded;
            }
        } else if (factor) {
            if (level != value) {
                zero = true;
            }
        } else if (value == 0.0) {
            zero = true;
        } else if (level > 0.0 && value != 1.0 && !zero) {
            product *= level == 1.0 ? value : std::pow(value, level);
        }
    }
    design = zero ? 0.0 : product;
    return true;
}

} // namespace MCQuillon_931
