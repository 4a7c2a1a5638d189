/*
 * Replays short lists of covariance cells through CovariancePlaces and checks that each list is
 * either accepted or refused with the right pair of places. A helper gives each replay a new
 * tracker, numbers the cells by line and turns a thrown refusal into an optional value that can be
 * compared with the table. Every list runs under three tracking limits against one expected
 * outcome, so the limit must not change the verdict.
 */
#include "plugin/CovariancePlaces.h"

#include "core_interface/errors/QLException.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using MCQuillon_931::CovariancePlaces;
using MCQuillon_931::CovCell;
using MCQuillon_931::ReaderKind;

namespace {

struct PlacesRow {
    const char* name;
    ReaderKind kind;
    std::vector<CovCell> cells; // pCol, pRow, tCol, tRow, value; on lines 1, 2, ...
    // The refusal's first and second place, or none.
    std::optional<std::vector<std::string>> refused;
};

// Cells go in one by one in list order, because a verdict depends on what came before. The first
// refusal ends the replay, and an empty optional means that the whole list was accepted.
std::optional<std::vector<std::string>> Record(const PlacesRow& row, std::uint64_t coveredSides) {
    CovariancePlaces places(row.cells.size(), coveredSides);
    XMLFileLoc line = 0;
    try {
        for (const CovCell& cell : row.cells)
            places.Record(row.kind, cell, ++line);
    } catch (const QLException& e) {
        // A wrong code is reported without stopping, so the places are still returned and
        // compared.
        EXPECT_EQ(e.GetErrorCode(), 260310);
        const std::vector<std::string>& parameters = e.GetParameters();
        // Only the last two parameters name the places; this needs an exception with at least two.
        return std::vector<std::string>(parameters.end() - 2, parameters.end());
    }
    return std::nullopt;
}

} // namespace

// Places tracked by the seen-bits and places beyond them (a model of more
// than 4096 parameter sides) must be judged alike.
TEST(CovariancePlacesTest, RefusesARepeatedPlaceOrAMirrorWithAnotherValue) {
    const ReaderKind linear = ReaderKind::LinearRegression;
    const ReaderKind multinomial = ReaderKind::Multinomial;
    // A repeat is refused even with an equal value, while a mirror is refused only when its value
    // differs: (a,b)=1 then (b,a)=1 passes, but (b,a)=3 does not. With categories a mirror swaps
    // both pairs, so a/x by b/z mirrors b/z by a/x.
    const PlacesRow rows[] = {
        {"both triangles",
         linear,
         {{"a", "b", "", "", 1}, {"b", "a", "", "", 1}, {"a", "a", "", "", 2}},
         {}},
        {"repeated",
         linear,
         {{"a", "b", "", "", 1}, {"b", "b", "", "", 1}, {"a", "b", "", "", 1}},
         std::vector<std::string>{"PCovCell (line 1)", "PCovCell (line 3)"}},
        {"mirror with another value",
         linear,
         {{"a", "b", "", "", 1}, {"c", "c", "", "", 1}, {"b", "a", "", "", 3}},
         std::vector<std::string>{"PCovCell (line 1)", "PCovCell (line 3)"}},
        {"other categories, other place",
         multinomial,
         {{"a", "b", "x", "y", 1}, {"a", "b", "x", "z", 2}, {"b", "a", "z", "x", 2}},
         {}},
        {"mirror across categories",
         multinomial,
         {{"a", "b", "x", "y", 1}, {"b", "a", "y", "x", 2}},
         std::vector<std::string>{"PCovCell (line 1)", "PCovCell (line 2)"}},
        // Each row is compared with the columns of the row before it.
        {"a repeat after the columns changed order",
         linear,
         {{"a", "r", "", "", 1}, {"b", "r", "", "", 1}, {"b", "s", "", "", 1},
          {"a", "s", "", "", 1}, {"a", "s", "", "", 1}},
         std::vector<std::string>{"PCovCell (line 4)", "PCovCell (line 5)"}},
        {"a row given again after another",
         linear,
         {{"a", "r", "", "", 1}, {"b", "r", "", "", 1}, {"a", "s", "", "", 1},
          {"b", "r", "", "", 1}},
         std::vector<std::string>{"PCovCell (line 2)", "PCovCell (line 4)"}},
        {"a column of another category in the same place of a row",
         multinomial,
         {{"a", "r", "x", "y", 1}, {"a", "r", "z", "y", 1}, {"a", "s", "x", "y", 1},
          {"a", "s", "x", "y", 1}},
         std::vector<std::string>{"PCovCell (line 3)", "PCovCell (line 4)"}},
        {"the same columns in every row",
         linear,
         {{"a", "a", "", "", 1}, {"b", "a", "", "", 2}, {"a", "b", "", "", 2},
          {"b", "b", "", "", 1}},
         {}},
    };
    for (const PlacesRow& row : rows) {
        // No list has more than four distinct sides, so 4096 covers them all, 1 leaves some beyond
        // the limit and 0 tracks none.
        for (const std::uint64_t covered :
             {std::uint64_t{4096}, std::uint64_t{1}, std::uint64_t{0}}) {
            SCOPED_TRACE(std::string(row.name) + ", sides tracked " + std::to_string(covered));
            EXPECT_EQ(Record(row, covered), row.refused);
        }
    }
}
