#pragma once
// Helpers of the public-interface tests: CSV cases turned into a Batch, the
// command line run on the same cases, and a comparison of the two results
// column by column.

#include "quillon/quillon.hpp"
#include "tests/support/CsvTable.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace api_test {

// A path under the source tree.
std::string SourcePath(const std::string& relative);

// The cases of a CSV table as a Batch: a column whose cells all read as
// numbers (or are empty) goes in as numbers with NaN for the empty ones,
// any other as texts. The object owns the arrays the Batch refers to.
class CsvBatch {
public:
    explicit CsvBatch(const QuillonTest::CsvTable& table, bool numbersAsText = false);
    const quillon::Batch& Get() const { return batch_; }

private:
    std::deque<std::vector<double>> numbers_;
    std::deque<std::vector<std::string_view>> texts_;
    quillon::Batch batch_;
};

struct CommandLineRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    QuillonTest::CsvTable output;
};

// `quillon <arguments...>`; for "score", the output CSV read back.
CommandLineRun RunCommandLine(const std::vector<std::string>& arguments);

// Every column of `results` equals the command line's output: numbers
// exactly (an empty cell is NaN), categories as texts, statuses.
void ExpectSameAsCommandLine(const quillon::Results& results,
                             const QuillonTest::CsvTable& expected);

// The message the command line prints for a refused document.
std::string CommandLineMessage(const quillon::Error& error);

} // namespace api_test
