#include "model/CovariateTerms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace MCQuillon_931 {
namespace {

// Step 8a of one parameter: x = 1, times v^e for each covariate whose e is
// above 0 and v is not 1; 0 at the first v that is 0.
TEST(CovariateTermsTest, DesignFollowsTheCellRule) {
    struct Row {
        const char* name;
        std::vector<double> values;
        std::vector<double> exponents;
        double expected;
    };
    const double huge = std::numeric_limits<double>::max();
    const std::vector<Row> rows = {
        {"no terms", {}, {}, 1.0},
        {"first power", {3.0}, {1.0}, 3.0},
        {"square", {3.0}, {2.0}, 9.0},
        {"zero exponent", {3.0}, {0.0}, 1.0},
        {"negative exponent", {3.0}, {-1.0}, 1.0},
        {"value one", {1.0}, {2.5}, 1.0},
        {"value zero", {0.0}, {-1.0}, 0.0},
        {"negative zero", {-0.0}, {1.0}, 0.0},
        {"product", {2.0, -1.5}, {1.0, 3.0}, 2.0 * std::pow(-1.5, 3.0)},
        // A 0 ends the product before the overflow could make it NaN.
        {"zero before overflow", {0.0, huge}, {1.0, 2.0}, 0.0},
        {"fractional power", {2.0}, {0.5}, std::sqrt(2.0)},
    };
    for (const Row& row : rows) {
        std::vector<std::unique_ptr<NumericValue>> cells;
        CovariateTerms terms;
        terms.AddParameter(1.0);
        for (std::size_t k = 0; k < row.exponents.size(); ++k) {
            cells.push_back(std::make_unique<NumericValue>(row.exponents[k]));
            terms.AddTerm(static_cast<int>(k), cells.back().get());
        }
        const double design = terms.Design(0, row.values.data());
        EXPECT_EQ(design, row.expected) << row.name;
        EXPECT_FALSE(std::signbit(design) && row.expected == 0.0) << row.name;
    }
}

TEST(CovariateTermsTest, WeightsSumInParameterOrderAndExponentsAreReadLive) {
    NumericValue first(1.0);
    NumericValue second(2.0);
    CovariateTerms terms;
    terms.AddParameter(0.5);
    terms.AddTerm(1, &first);
    terms.AddParameter(-2.0);
    terms.AddTerm(0, &second);
    terms.AddParameter(4.0);
    const double numbers[] = {3.0, 1e17};
    EXPECT_EQ(terms.ParameterCount(), 3u);
    // In this order 1e17 * 0.5 absorbs the -18 that a different order
    // would add first.
    EXPECT_EQ(terms.WeightedSum(numbers), (0.0 + 1e17 * 0.5) + 9.0 * -2.0 + 4.0);
    second.SetDoubleValue(3.0);
    EXPECT_EQ(terms.Design(1, numbers), 27.0);
}

} // namespace
} // namespace MCQuillon_931
