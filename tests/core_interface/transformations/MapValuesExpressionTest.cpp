// MapValues: the row whose cells all match, numbers matching their
// spelling, defaultValue, mapMissingTo and the refusals.

#include "DerivedFieldHarness.h"

#include "core_interface/errors/ErrorFormater.h"

#include <gtest/gtest.h>

namespace {

using Errors = ScoreContext::ErrorFormater;

// Joins two inputs to columns, s to shape and x to size, and takes the result from column code.
// Rows therefore need all three cells, and the attributes go into the MapValues tag as written.
std::string table(const std::string& attributes, const std::string& rows) {
    return "<MapValues outputColumn='code' " + attributes +
           "><FieldColumnPair field='s' column='shape'/><FieldColumnPair field='x' "
           "column='size'/><InlineTable>" +
           rows + "</InlineTable></MapValues>";
}

// The last two rows have the same input cells and differ only in their output, so they show which
// of two matching rows is used.
const std::string kRows = "<row><shape>a</shape><size>1</size><code>A1</code></row>"
                          "<row><shape>a</shape><size>2</size><code>A2</code></row>"
                          "<row><shape>b</shape><size>1</size><code>B1</code></row>"
                          "<row><shape>b</shape><size>1</size><code>B1 again</code></row>";

// Both cells have to match: s = b with x = 2 finds nothing, though each value occurs somewhere in
// the table. The case b, 1 gives "B1" and not "B1 again". For the numeric field, 2.0 matches the
// cell 2.
TEST(MapValuesExpressionTest, MapsTheFirstRowWhoseCellsAllMatch) {
    const struct {
        std::string attributes;
        DerivedFieldHarness::Case values;
        // A missing input is not the same as a failed lookup: with s = b and no x the result is
        // missing even though defaultValue is set. Only mapMissingTo replaces it, and it goes
        // ahead of defaultValue.
        const char* expected;
    } rows[] = {
        {"", {{"s", "a"}, {"x", "1"}}, "A1"},
        {"", {{"s", "a"}, {"x", "2.0"}}, "A2"},
        {"", {{"s", "b"}, {"x", "1"}}, "B1"},
        {"", {{"s", "b"}, {"x", "2"}}, "missing"},
        {"defaultValue='none'", {{"s", "b"}, {"x", "2"}}, "none"},
        {"defaultValue='none'", {{"s", "b"}}, "missing"},
        {"mapMissingTo='?' defaultValue='none'", {{"x", "1"}}, "?"},
    };
    for (const auto& row : rows) {
        // The codes are text, so the derived field is declared as a string.
        DerivedFieldHarness harness(table(row.attributes, kRows), "string");
        EXPECT_EQ(harness.Compute(row.values), row.expected) << row.attributes;
    }
}

// The code cell is text in the table but is read as a double here, so it can feed a field that is
// not declared as a string.
TEST(MapValuesExpressionTest, OutputCellsTakeTheDataTypeOfMapValues) {
    DerivedFieldHarness harness(
        table("dataType='double'", "<row><shape>a</shape><size>1</size><code>0.5</code></row>"));
    EXPECT_EQ(harness.Compute({{"s", "a"}, {"x", "1"}}), "0.5");
}

// The first two rows lack an input cell and the output cell in turn; either one spoils the table.
// The others lack an InlineTable, lack outputColumn, or pair a column with an unknown field.
TEST(MapValuesExpressionTest, RefusesTablesItCannotRead) {
    const struct {
        std::string expression;
        long code;
    } rows[] = {
        {table("", "<row><shape>a</shape><code>A</code></row>"), Errors::ERR_BAD_EXPRESSION},
        {table("", "<row><shape>a</shape><size>1</size></row>"), Errors::ERR_BAD_EXPRESSION},
        {"<MapValues outputColumn='code'><FieldColumnPair field='s' column='shape'/>"
         "<TableLocator/></MapValues>",
         Errors::ERR_MISSING_CHILD},
        {"<MapValues><InlineTable/></MapValues>", Errors::ERR_MISSING_ATTRIBUTE},
        {"<MapValues outputColumn='code'><FieldColumnPair field='w' column='shape'/>"
         "<InlineTable/></MapValues>",
         Errors::ERR_UNKNOWN_FIELD_REFERENCE},
    };
    for (const auto& row : rows) {
        const auto error = DerivedFieldHarness::Refusal(row.expression, "string");
        // Needed before the error is dereferenced for its code.
        ASSERT_TRUE(error) << row.expression;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.expression;
    }
}

} // namespace
