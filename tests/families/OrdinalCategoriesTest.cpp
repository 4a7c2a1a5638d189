#include "families/OrdinalCategories.h"

#include "core_interface/values/NumericValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace MCQuillon_931 {
namespace {

double Logistic(double z) {
    return 1.0 / (1.0 + std::exp(-z));
}

TEST(OrdinalCategoriesTest, ProbabilitiesFromCumulativeValues) {
    const double missing = NumericValue::GetSysmisValue();
    struct Row {
        const char* name;
        CumulLinkFunction link;
        std::vector<double> arguments;
        std::vector<double> expected;
    } rows[] = {
        {"rising",
         CUMUL_LOGIT,
         {-1.0, 1.0},
         {Logistic(-1.0), Logistic(1.0) - Logistic(-1.0), 1.0 - Logistic(1.0)}},
        {"falling carries the larger value",
         CUMUL_LOGIT,
         {1.0, -1.0, 2.0},
         {Logistic(1.0), 0.0, Logistic(2.0) - Logistic(1.0), 1.0 - Logistic(2.0)}},
        {"a missing first boundary counts as 0", CUMUL_LOGIT, {missing, 0.0}, {0.0, 0.5, 0.5}},
        {"a missing later boundary carries the previous value",
         CUMUL_LOGIT,
         {0.0, missing},
         {0.5, 0.0, 0.5}},
        {"one category", CUMUL_LOGIT, {}, {1.0}},
        {"unknown link", static_cast<CumulLinkFunction>(7), {0.0, 0.0}, {0.0, 0.0, 1.0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<double> probabilities(row.expected.size(), -1.0);
        OrdinalProbabilities(row.link, row.arguments, probabilities);
        for (std::size_t c = 0; c < probabilities.size(); ++c)
            EXPECT_NEAR(probabilities[c], row.expected[c], 1e-15) << c;
    }
}

// Ties keep the earlier category; with a margin, so do differences up to it.
TEST(OrdinalCategoriesTest, TieRules) {
    struct Row {
        std::vector<double> probabilities;
        double margin;
        int expected;
    } rows[] = {
        {{0.5, 0.5}, 0.0, 0},           {{0.2, 0.4, 0.4}, 0.0, 1},
        {{0.5, 0.5 + 1e-15}, 0.0, 1},   {{0.3, 0.3 + 1e-15, 0.4 - 1e-15}, 1e-14, 2},
        {{0.5, 0.5 + 1e-15}, 1e-14, 0}, {{0.5 - 1e-15, 0.5}, 1e-14, 0},
        {{0.1, 0.2, 0.7}, 1e-14, 2},    {{}, 0.0, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MostProbableCategory(row.probabilities, row.margin), row.expected)
            << row.probabilities.size() << " categories, margin " << row.margin;
}

} // namespace
} // namespace MCQuillon_931
