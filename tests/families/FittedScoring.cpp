#include "tests/families/FittedScoring.h"

#include "tests/support/ProcessRunner.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace QuillonFittedTest {

namespace fs = std::filesystem;
using QuillonTest::CsvTable;

fs::path FixtureDir() {
    return fs::path(QUILLON_SOURCE_DIR) / "tests" / "families";
}

void ScoreThroughBinary(const fs::path& document, const fs::path& input, const std::string& outName,
                        CsvTable& got) {
    const quillon::test::ScratchDirectory scratch;
    const fs::path out = scratch.Path(outName);
    const QuillonTest::ProcessResult run = QuillonTest::RunProcess(
        {QUILLON_BINARY, "score", document.string(), input.string(), "-o", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    got = QuillonTest::ReadCsvFile(out.string());
}

void CompareColumns(const CsvTable& got, const CsvTable& want, PredictedColumn predicted,
                    WorstError& worst) {
    ASSERT_EQ(got.rows.size(), want.rows.size());
    const int status = got.Column("status");
    ASSERT_GE(status, 0);
    for (std::size_t c = 0; c < want.header.size(); ++c) {
        const std::string& name = want.header[c];
        const int column = got.Column(name);
        ASSERT_GE(column, 0) << name;
        for (std::size_t r = 0; r < want.rows.size(); ++r) {
            ASSERT_EQ(got.rows[r][status], "0") << "row " << r + 1;
            if (predicted == PredictedColumn::EXACT && name == "predicted") {
                EXPECT_EQ(got.rows[r][column], want.rows[r][c]) << "row " << r + 1;
                continue;
            }
            const double error =
                std::fabs(std::stod(got.rows[r][column]) - std::stod(want.rows[r][c]));
            if (error > worst.error) {
                worst.error = error;
                worst.at = name + " row " + std::to_string(r + 1);
            }
        }
    }
}

} // namespace QuillonFittedTest
