// The PMML standard's RegressionModel examples (published/README.md),
// scored through the quillon binary against the values PMML4S asserts for
// them. The probabilities, which PMML4S does not assert, are worked out
// from the documents:
//   logistic, x1 = 1, x2 = 2: y(no) = 125.56601826 - 28.6617384 - 2 * 20.42027426
//     = 56.06373134, p(yes) = 1 / (1 + exp(y)) = 4.485706395315005e-25;
//   multi_classes, age 20, work 10, sex 0, minority 0: y = 4.9857 (clerical),
//     6.847 (professional), 2.598 (trainee), 0 (skilled); softmax gives
//     0.1327885686518663, 0.85410843082552, 0.012195391737016835,
//     0.0009076087855969216.

#include "tests/support/CsvTable.h"
#include "tests/support/ProcessRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

const std::string kDir = std::string(QUILLON_SOURCE_DIR) + "/tests/regression_plugin/published/";

constexpr double kRelativeTolerance = 1e-12;

TEST(PublishedRegressionModelTest, ScoresTheStandardsExamplesAsPmml4sDoes) {
    const struct {
        const char* document;
        const char* predicted;                 // as text for a category
        std::map<std::string, double> numbers; // column: expected
    } rows[] = {
        {"dmg_regression_linear", nullptr, {{"predicted", 609.4}}},
        {"dmg_regression_polynomial", nullptr, {{"predicted", 3426.0813300000004}}},
        {"dmg_regression_interaction", nullptr, {{"predicted", 0.10000000000000009}}},
        {"dmg_regression_logistic",
         "no",
         {{"probability(no)", 1.0}, {"probability(yes)", 4.485706395315005e-25}}},
        {"dmg_regression_multi_classes",
         "professional",
         {{"probability(clerical)", 0.1327885686518663},
          {"probability(professional)", 0.85410843082552},
          {"probability(trainee)", 0.012195391737016835},
          {"probability(skilled)", 0.0009076087855969216},
          {"confidence", 0.85410843082552}}},
    };
    for (const auto& row : rows) {
        const std::string base = kDir + row.document;
        const QuillonTest::ProcessResult run =
            QuillonTest::RunProcess({QUILLON_BINARY, "score", base + ".xml", base + ".csv"});
        ASSERT_EQ(run.exitCode, 0) << row.document << ": " << run.err;
        const QuillonTest::CsvTable table = QuillonTest::ParseCsvText(run.out);
        ASSERT_EQ(table.rows.size(), 1u) << row.document;
        const auto& cells = table.rows[0];
        EXPECT_EQ(cells[table.Column("status")], "0") << row.document;
        if (row.predicted != nullptr) {
            EXPECT_EQ(cells[table.Column("predicted")], row.predicted) << row.document;
        }
        for (const auto& [column, expected] : row.numbers) {
            const int at = table.Column(column);
            ASSERT_GE(at, 0) << row.document << ": no column " << column;
            EXPECT_NEAR(std::stod(cells[at]), expected, kRelativeTolerance * std::fabs(expected))
                << row.document << ", " << column;
        }
        if (row.predicted == nullptr) {
            for (const char* empty : {"stddev", "ci_lower", "ci_upper"})
                EXPECT_EQ(cells[table.Column(empty)], "") << row.document << ", " << empty;
        }
    }
}

} // namespace
