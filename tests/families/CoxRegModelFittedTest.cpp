// Cox models fitted by R's survival::coxph on the lung data (age and the
// factor ph.ecog, without strata and stratified by sex), scored by the
// quillon binary from their centred baseline cumulative hazards and
// compared with R's own expected cumulative hazards at each case's time
// and the survival exp(-hazard). The fixtures come from
// cox_model_fitted_coxph.R beside this file.

#include "tests/support/CsvTable.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using QuillonTest::CsvTable;

// R's numbers are printed with 17 significant digits; the hazards stay
// below 10, so a few units in the last place are about 1e-14.
constexpr double kRelativeTolerance = 1e-12;

const fs::path kFixtures = fs::path(QUILLON_SOURCE_DIR) / "tests" / "families";

TEST(CoxRegModelFittedTest, ScoresLikeCoxphExpectedHazards) {
    const quillon::test::ScratchDirectory scratch;
    for (const char* model : {"plain", "strata"}) {
        SCOPED_TRACE(model);
        const std::string stem = std::string("cox_model_fitted_coxph_") + model;
        const fs::path out = scratch.Path(stem + "_out.csv");
        const QuillonTest::ProcessResult run = QuillonTest::RunProcess(
            {QUILLON_BINARY, "score", (kFixtures / (stem + ".pmml")).string(),
             (kFixtures / "cox_model_fitted_coxph_input.csv").string(), "-o", out.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const CsvTable got = QuillonTest::ReadCsvFile(out.string());
        const CsvTable want =
            QuillonTest::ReadCsvFile((kFixtures / (stem + "_expected.csv")).string());
        ASSERT_EQ(got.rows.size(), want.rows.size());
        const int status = got.Column("status");
        ASSERT_GE(status, 0);
        double worst = 0.0;
        std::string worstAt;
        for (std::size_t c = 0; c < want.header.size(); ++c) {
            const std::string& name = want.header[c];
            const int column = got.Column(name);
            ASSERT_GE(column, 0) << name;
            for (std::size_t r = 0; r < want.rows.size(); ++r) {
                ASSERT_EQ(got.rows[r][status], "0") << "row " << r + 1;
                const double expected = std::stod(want.rows[r][c]);
                const double error = std::fabs(std::stod(got.rows[r][column]) - expected) /
                                     std::max(1.0, std::fabs(expected));
                if (error > worst) {
                    worst = error;
                    worstAt = name + " row " + std::to_string(r + 1);
                }
            }
        }
        EXPECT_LE(worst, kRelativeTolerance) << "worst at " << worstAt;
        RecordProperty(std::string("worst_relative_error_") + model, std::to_string(worst));
    }
}

} // namespace
