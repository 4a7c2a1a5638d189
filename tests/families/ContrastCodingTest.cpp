/*
 * Checks how a ContrastCoding turns factor values into design values. Lookup takes the matrix row
 * from the case's code and the column from the parameter's level, and DesignValue multiplies these
 * codings with covariate powers and, for factors without a matrix, with 0/1 indicators. Both
 * return false when a code cannot be found, which is distinct from a coding of 0.
 */
#include "families/ContrastCoding.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/models/ScoreModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace MCQuillon_931 {
namespace {

const double kNoCell = NumericValue::GetSysmisValue();

// Predictor 1 is a factor whose rows stand for the codes 10, 20, 30 (a
// Helmert-like matrix); predictor 0 is a covariate; predictor 2 a factor
// without a matrix.
ContrastCoding Coding() {
    ContrastCoding coding;
    coding.Set(1, {{2.0 / 3.0, 0.0}, {-1.0 / 3.0, 0.5}, {-1.0 / 3.0, -0.5}}, {10.0, 20.0, 30.0});
    return coding;
}

TEST(ContrastCodingTest, LookupTakesTheCaseRowAndTheLevelColumn) {
    const ContrastCoding coding = Coding();
    // Level 30 is a known code, but it stands for the third column and the rows have just two, so
    // the look-up fails. The code 20 * (1 + 1e-14) still counts as 20.
    const struct Row {
        const char* name;
        int k;
        double level, value;
        bool found;
        double coded;
    } rows[] = {
        {"first column, last row", 1, 10.0, 30.0, true, -1.0 / 3.0},
        {"second column, second row", 1, 20.0, 20.0, true, 0.5},
        {"codes compared with tolerance", 1, 20.0 * (1 + 1e-14), 30.0, true, -0.5},
        {"level beyond the row", 1, 30.0, 10.0, false, 0.0},
        {"unknown case value", 1, 10.0, 40.0, false, 0.0},
        {"unknown level", 1, 15.0, 10.0, false, 0.0},
        {"infinite case value", 1, 10.0, std::numeric_limits<double>::infinity(), false, 0.0},
        {"predictor without matrix", 0, 10.0, 10.0, false, 0.0},
        {"predictor beyond the list", 5, 10.0, 10.0, false, 0.0},
    };
    for (const Row& row : rows) {
        double coded = 0.0;
        EXPECT_EQ(coding.Lookup(row.k, row.level, row.value, coded), row.found) << row.name;
        // The output value is checked for successful look-ups only; callers must go by the return
        // value.
        if (row.found) {
            EXPECT_EQ(coded, row.coded) << row.name;
        }
    }
    EXPECT_FALSE(coding.Has(0));
    EXPECT_TRUE(coding.Has(1));
    EXPECT_FALSE(coding.Has(-1));
}

TEST(ContrastCodingTest, DesignValueMultipliesCodingsPowersAndIndicators) {
    const ContrastCoding coding = Coding();
    const std::vector<int> roles = {ScoreModel::ROLE_COVARIATE, ScoreModel::ROLE_FACTOR,
                                    ScoreModel::ROLE_FACTOR};
    const double huge = 1e300;
    const struct Row {
        const char* name;
        std::vector<double> ppRow; // covariate exponent, factor levels
        std::vector<double> values;
        bool ok;
        double design;
    } rows[] = {
        {"coding times power", {2.0, 20.0, kNoCell}, {3.0, 30.0, 0.0}, true, 9.0 * -0.5},
        {"no cells", {kNoCell, kNoCell, kNoCell}, {3.0, 30.0, 0.0}, true, 1.0},
        {"covariate 0", {1.0, 10.0, kNoCell}, {0.0, 20.0, 0.0}, true, 0.0},
        {"negative exponent ignored", {-1.0, 10.0, kNoCell}, {4.0, 10.0, 0.0}, true, 2.0 / 3.0},
        {"indicator matches", {kNoCell, 10.0, 7.0}, {0.0, 10.0, 7.0}, true, 2.0 / 3.0},
        {"indicator differs", {kNoCell, 10.0, 7.0}, {0.0, 10.0, 8.0}, true, 0.0},
        {"zero coding", {kNoCell, 20.0, kNoCell}, {0.0, 10.0, 0.0}, true, 0.0},
        {"zero stays zero past an overflowing power",
         {400.0, 20.0, kNoCell},
         {huge, 10.0, 0.0},
         true,
         0.0},
        {"failed look-up after a zero covariate",
         {1.0, 10.0, kNoCell},
         {0.0, 40.0, 0.0},
         false,
         0.0},
    };
    for (const Row& row : rows) {
        double design = -99.0;
        EXPECT_EQ(coding.DesignValue({0, 1, 2}, row.ppRow, row.values, roles, design), row.ok)
            << row.name;
        if (row.ok) {
            EXPECT_DOUBLE_EQ(design, row.design) << row.name;
            EXPECT_FALSE(std::isnan(design)) << row.name;
        }
    }
}

TEST(ContrastCodingTest, SetReplacesAndGrowsTheLists) {
    ContrastCoding coding;
    EXPECT_TRUE(coding.Empty());
    // Setting predictor 2 first makes three lists, with empty ones for 0 and 1. The second call
    // replaces the matrix {1} instead of adding rows to it.
    coding.Set(2, {{1.0}}, {0.0});
    coding.Set(2, {{5.0}, {6.0}}, {0.0, 1.0});
    ASSERT_EQ(coding.GetMatrices().size(), 3u);
    EXPECT_TRUE(coding.GetMatrices()[0].empty());
    EXPECT_EQ(coding.GetMatrices()[2], (ContrastCoding::Matrix{{5.0}, {6.0}}));
    EXPECT_EQ(coding.GetLevels()[2], (std::vector<double>{0.0, 1.0}));
}

} // namespace
} // namespace MCQuillon_931
