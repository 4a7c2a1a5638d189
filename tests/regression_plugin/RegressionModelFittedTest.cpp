// RegressionModel documents of R fits (lm, nnet::multinom, binomial glm
// with each link, Poisson glm), written by fitted/regression_model_fitted.R
// as R's pmml package writes them, scored by the quillon binary and
// compared with R's predict().

#include "tests/families/FittedScoring.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using QuillonTest::CsvTable;

// R's values are printed with 17 significant digits; the largest is below 30.
constexpr double kAbsoluteTolerance = 1e-12;

std::filesystem::path FittedDir() {
    return std::filesystem::path(QUILLON_SOURCE_DIR) / "tests" / "regression_plugin" / "fitted";
}

TEST(RegressionModelFittedTest, ScoresLikeRsPredict) {
    const struct {
        const char* fit;
        QuillonFittedTest::PredictedColumn predicted;
    } rows[] = {
        {"lm", QuillonFittedTest::PredictedColumn::NUMERIC},
        {"exp", QuillonFittedTest::PredictedColumn::NUMERIC},
        {"multinom", QuillonFittedTest::PredictedColumn::EXACT},
        {"binary_multinom", QuillonFittedTest::PredictedColumn::EXACT},
        {"logit", QuillonFittedTest::PredictedColumn::EXACT},
        {"probit", QuillonFittedTest::PredictedColumn::EXACT},
        {"cloglog", QuillonFittedTest::PredictedColumn::EXACT},
        {"loglog", QuillonFittedTest::PredictedColumn::EXACT},
        {"cauchit", QuillonFittedTest::PredictedColumn::EXACT},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fit);
        const std::string base = std::string("regression_model_fitted_") + row.fit;
        CsvTable got;
        ASSERT_NO_FATAL_FAILURE(QuillonFittedTest::ScoreThroughBinary(
            FittedDir() / (base + ".pmml"), FittedDir() / "regression_model_fitted_input.csv",
            base + "_out.csv", got));
        const CsvTable want =
            QuillonTest::ReadCsvFile((FittedDir() / (base + "_expected.csv")).string());
        QuillonFittedTest::WorstError worst;
        ASSERT_NO_FATAL_FAILURE(QuillonFittedTest::CompareColumns(got, want, row.predicted, worst));
        EXPECT_LE(worst.error, kAbsoluteTolerance) << "worst at " << worst.at;
    }
}

} // namespace
