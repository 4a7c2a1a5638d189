#pragma once
// The result cells of one scored row, written as CSV from the library's
// columnar Results: numbers in the shortest exact form (or to a number of
// significant digits), NaN as an empty cell, the predicted category as its
// text. The columns and their order are the library's.

#include "quillon/quillon.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace quillon::host {

class ResultCells {
public:
    // `columns`: the model's output columns ("status" last, written by the
    // caller). `significantDigits` 0: the shortest exact form; at most
    // kMostSignificantDigits.
    explicit ResultCells(const std::vector<quillon::OutputColumn>& columns,
                         int significantDigits = 0);

    // The header names of the cells, "status" left out.
    const std::vector<std::string>& Names() const { return names_; }
    // The cells of `row`, comma-separated, without a leading comma, from
    // the Results' number columns (Results::Number(i), fetched once per
    // Results) and categories.
    void Append(std::string& out, const std::vector<std::span<const double>>& numbers,
                const std::vector<std::string>& categories, std::size_t row) const;

private:
    struct Cell {
        bool category; // else a number column
        std::size_t number; // its index among the number columns
    };
    std::vector<std::string> names_;
    std::vector<Cell> cells_;
    int significantDigits_;
    std::size_t numberRoom_ = 0; // the most bytes the number cells take
};

} // namespace quillon::host
