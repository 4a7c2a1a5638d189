/*
 * Lets tests compare the library with the command-line program on the same CSV cases. CsvBatch
 * turns a table into columns for scoring, RunCommandLine runs the program and parses its output,
 * and ExpectSameAsCommandLine sets the results of the two side by side. Numbers are read by one
 * strict helper, both when a column's kind is chosen and when cells are compared.
 */
#include "tests/api/ApiTestSupport.h"

#include "tests/support/ProcessRunner.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

namespace api_test {

namespace {

// The whole text must be a number: "1.5" reads, while "1.5 " stops before the end and fails, and
// so do an empty text and a number out of range. On failure to parse, x keeps its value.
bool ReadNumber(const std::string& text, double& x) {
    const char* end = text.data() + text.size();
    std::from_chars_result read = std::from_chars(text.data(), end, x);
    return read.ec == std::errc() && read.ptr == end;
}

// A column with no rows, or with empty cells only, also counts as numeric. Each row must have a
// cell for the column.
bool AllNumbersOrEmpty(const QuillonTest::CsvTable& table, std::size_t column) {
    double x = 0;
    for (const std::vector<std::string>& row : table.rows)
        if (!row[column].empty() && !ReadNumber(row[column], x))
            return false;
    return true;
}

} // namespace

std::string SourcePath(const std::string& relative) {
    return std::string(QUILLON_SOURCE_DIR) + "/" + relative;
}

// Text columns are views into the cells of table, so table must outlive this object. numbersAsText
// sends every column in as text.
CsvBatch::CsvBatch(const QuillonTest::CsvTable& table, bool numbersAsText)
    : batch_(table.rows.size()) {
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        if (!numbersAsText && AllNumbersOrEmpty(table, c)) {
            // A deque keeps its elements in place when another is added, so the arrays that batch_
            // already refers to stay valid; a vector of vectors could move them.
            std::vector<double>& numbers = numbers_.emplace_back();
            for (const std::vector<std::string>& row : table.rows) {
                // NaN stands for an absent number and stays in place for an empty cell.
                double x = std::nan("");
                if (!row[c].empty())
                    ReadNumber(row[c], x);
                numbers.push_back(x);
            }
            batch_.AddNumeric(table.header[c], numbers);
        } else {
            std::vector<std::string_view>& texts = texts_.emplace_back();
            for (const std::vector<std::string>& row : table.rows)
                texts.emplace_back(row[c]);
            batch_.AddText(table.header[c], texts);
        }
    }
}

CommandLineRun RunCommandLine(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{QUILLON_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Scoring is sent to standard output by the added "-o -", which is why result.out can be
    // parsed as CSV below.
    const bool scoring = !arguments.empty() && arguments.front() == "score";
    if (scoring)
        argv.insert(argv.end(), {"-o", "-"});
    QuillonTest::ProcessResult result = QuillonTest::RunProcess(argv);
    CommandLineRun run;
    run.exitCode = result.exitCode;
    run.out = result.out;
    run.err = result.err;
    // After a failed run the table stays empty, and the test reads exitCode and err instead.
    if (scoring && result.exitCode == 0)
        run.output = QuillonTest::ParseCsvText(result.out);
    return run;
}

void ExpectSameAsCommandLine(const quillon::Results& results,
                             const QuillonTest::CsvTable& expected) {
    // The ASSERT checks leave this function at once, which keeps the indexing below within bounds.
    ASSERT_EQ(results.Rows(), expected.rows.size());
    // Matched by name: the same columns, whatever the order of the
    // probability columns.
    ASSERT_EQ(results.Columns().size(), expected.header.size());
    for (const quillon::OutputColumn& column : results.Columns()) {
        const int c = expected.Column(column.name);
        ASSERT_GE(c, 0) << column.name;
        for (std::size_t row = 0; row < results.Rows(); ++row) {
            // Rows are counted from 1 in the message: index 0 is reported as row 1.
            SCOPED_TRACE("column " + column.name + ", row " + std::to_string(row + 1));
            const std::string& cell = expected.rows[row][static_cast<std::size_t>(c)];
            if (column.kind == quillon::ColumnKind::Status) {
                EXPECT_EQ(std::to_string(results.Status()[row]), cell);
            } else if (column.kind == quillon::ColumnKind::Category) {
                EXPECT_EQ(results.Categories()[row], cell);
            } else if (cell.empty()) {
                EXPECT_TRUE(std::isnan(results.Number(column.name)[row]));
            } else {
                // Compared without a tolerance, so the printed text must read back as the very
                // same double.
                double x = 0;
                EXPECT_TRUE(ReadNumber(cell, x)) << cell;
                EXPECT_EQ(results.Number(column.name)[row], x);
            }
        }
    }
}

// Code 12 with the text "bad" gives "error 12: bad" and a line end.
std::string CommandLineMessage(const quillon::Error& error) {
    return "error " + std::to_string(error.Code()) + ": " + error.what() + "\n";
}

} // namespace api_test
