/*
 * Checks how one result row is turned into CSV text: numbers at a chosen precision, categories
 * quoted where needed, NaN as an empty cell. A ResultCells is built from the columns and a digit
 * count, and Append then adds the cells of one row to a line the caller has begun.
 */
#include "cli/ResultCells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using quillon::ColumnKind;
using quillon::host::ResultCells;

// A row of number cells around a category text longer than all the number
// cells' room, appended after what the line already holds; NaN is empty.
TEST(ResultCellsTest, WritesNumbersAroundACategoryAfterTheLineSoFar) {
    const std::vector<quillon::OutputColumn> columns = {{"p1", ColumnKind::Number},
                                                        {"label", ColumnKind::Category},
                                                        {"p2", ColumnKind::Number},
                                                        {"p3", ColumnKind::Number},
                                                        {"status", ColumnKind::Status}};
    const std::vector<double> first = {0.25, -1.2345678901234567e300};
    const std::vector<double> second = {NAN, 1.0 / 3.0};
    const std::vector<double> third = {1e-7, 2.2250738585072014e-308};
    // One span for each number column, in column order. The label comes from categories by row,
    // and the status column adds no cell here, so the expected lines end with p3.
    const std::vector<std::span<const double>> numbers = {first, second, third};
    const std::vector<std::string> categories = {"a, \"quoted\" " + std::string(200, 'x'), "b"};
    struct Case {
        int digits;
        std::size_t row;
        std::string cells;
    };
    // 0 digits asks for the shortest text that reads back as the same double: a third is
    // 0.3333333333333333, but 0.33333333333333331 at 17 digits. Quotes inside the category are
    // doubled.
    const Case cases[] = {
        {0, 0, "0.25,\"a, \"\"quoted\"\" " + std::string(200, 'x') + "\",,1e-07"},
        {0, 1, "-1.2345678901234567e+300,b,0.3333333333333333,2.2250738585072014e-308"},
        {3, 1, "-1.23e+300,b,0.333,2.23e-308"},
        {17, 1, "-1.2345678901234567e+300,b,0.33333333333333331,2.2250738585072014e-308"},
    };
    for (const Case& c : cases) {
        const ResultCells cells(columns, c.digits);
        std::string line = "id,";
        cells.Append(line, numbers, categories, c.row);
        EXPECT_EQ(line, "id," + c.cells) << c.digits << " digits, row " << c.row;
    }
}

// 17 significant digits are enough to tell any two doubles apart, so 18 is the first count
// refused, and a negative one is refused as well.
TEST(ResultCellsTest, RefusesMoreDigitsThanACellHasRoomFor) {
    const std::vector<quillon::OutputColumn> columns = {{"p", ColumnKind::Number}};
    EXPECT_THROW(ResultCells(columns, 18), std::invalid_argument);
    EXPECT_THROW(ResultCells(columns, -1), std::invalid_argument);
}

} // namespace
