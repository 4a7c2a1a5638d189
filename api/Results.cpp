/*
 * Gives read access to a filled batch by column. A name is resolved to a position among the
 * numeric columns, and a position to the caller's arrays or the object's own.
 */
#include "quillon/quillon.hpp"

namespace quillon {

// A null column list reads as an empty one.
const std::vector<OutputColumn>& Results::Columns() const {
    static const std::vector<OutputColumn> none;
    return columns_ ? *columns_ : none;
}

std::span<const double> Results::Number(std::string_view column) const {
    // Positions skip non-numeric columns: in predicted (a category), probability(a), confidence,
    // status, the column confidence is Number(1), and status is not found.
    for (std::size_t i = 0; i < numberColumnAt_.size(); ++i)
        if ((*columns_)[numberColumnAt_[i]].name == column)
            return Number(i);
    throw Error(Error::Kind::InvalidArgument, 0,
                "the results have no numeric column " + std::string(column));
}

std::span<const double> Results::Number(std::size_t numericColumn) const {
    if (numericColumn >= numberColumnAt_.size())
        throw Error(Error::Kind::InvalidArgument, 0,
                    "the results have " + std::to_string(numberColumnAt_.size()) +
                        " numeric columns, not " + std::to_string(numericColumn + 1));
    if (viewsCaller_)
        return caller_.numbers[numericColumn];
    return numbers_[numericColumn];
}

} // namespace quillon
