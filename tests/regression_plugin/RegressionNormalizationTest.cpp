// The normalization methods as pure functions. Expected values come from
// their closed forms (and, for probit, Boost.Math's normal cdf).

#include "regression_plugin/RegressionNormalization.h"

#include <boost/math/distributions/normal.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Method = MCQuillon_931::RegressionNormalization;
using MCQuillon_931::NormalizeCategoryValues;
using MCQuillon_931::NormalizeRegressionValue;

// A default-constructed normal distribution has mean 0 and standard deviation 1, which is the one
// probit needs.
double NormalCdf(double y) {
    return boost::math::cdf(boost::math::normal(), y);
}

// Tolerances are relative because several expected values are tiny: an absolute 1e-15 would accept
// 0 in place of 4.2e-18.
TEST(RegressionNormalizationTest, MapsOneTableValue) {
    const double e = std::numbers::e;
    const struct {
        Method method;
        double y;
        double expected;
        // Zero demands the exact value. So in effect does 1e-16, because neighbouring doubles
        // differ by at least about 1.1e-16 of their size; 1e-15 and 1e-14 leave room for a few
        // rounding steps.
        double relativeTolerance;
    } rows[] = {
        {Method::None, -3.25, -3.25, 0.0},
        {Method::Logit, 0.0, 0.5, 0.0},
        {Method::Logit, 2.0, 1.0 / (1.0 + std::exp(-2.0)), 1e-16},
        // Far out, 1 / (1 + exp(-y)) must neither overflow nor lose the tail.
        {Method::Logit, -800.0, 0.0, 0.0},
        {Method::Logit, -40.0, 4.248354255291589e-18, 1e-15},
        {Method::Softmax, 2.0, 1.0 / (1.0 + std::exp(-2.0)), 1e-16},
        {Method::Probit, 1.959963984540054, 0.975, 1e-15},
        {Method::Probit, -10.0, NormalCdf(-10.0), 1e-14},
        {Method::Cloglog, 0.0, 1.0 - 1.0 / e, 1e-16},
        // 1 - exp(-exp(y)) for very negative y is exp(y) to first order.
        {Method::Cloglog, -40.0, std::exp(-40.0), 1e-15},
        {Method::Loglog, 0.0, 1.0 / e, 1e-16},
        {Method::Loglog, 1.5, std::exp(-std::exp(-1.5)), 1e-16},
        {Method::Cauchit, 1.0, 0.75, 1e-16},
        {Method::Cauchit, -1.0, 0.25, 1e-15},
        {Method::Exp, 1.0, e, 1e-16},
    };
    for (const auto& row : rows) {
        // A single value under softmax is expected to equal logit, as if a second category had the
        // value 0: exp(2) / (exp(2) + 1) = 1 / (1 + exp(-2)).
        const double got = NormalizeRegressionValue(row.method, row.y);
        EXPECT_NEAR(got, row.expected, row.relativeTolerance * std::fabs(row.expected))
            << MCQuillon_931::RegressionNormalizationText(row.method) << " of " << row.y;
    }
}

// Results keep the order of the inputs. Simplemax divides by the sum, so 1, 3, 4 become 1/8, 3/8,
// 4/8. With none, the last input, 0.9, is ignored and replaced by 1 - 0.25 - 0.5 = 0.25.
TEST(RegressionNormalizationTest, CombinesTheTableValuesOfAClassification) {
    const struct {
        const char* name;
        Method method;
        std::vector<double> values;
        std::vector<double> expected;
    } rows[] = {
        {"softmax",
         Method::Softmax,
         {1.0, 2.0, 0.0},
         {std::exp(1.0) / (std::exp(1.0) + std::exp(2.0) + 1.0),
          std::exp(2.0) / (std::exp(1.0) + std::exp(2.0) + 1.0),
          1.0 / (std::exp(1.0) + std::exp(2.0) + 1.0)}},
        // exp(1000) overflows; the quotients do not.
        {"softmax of large values",
         Method::Softmax,
         {1000.0, 1001.0},
         {1.0 / (1.0 + std::numbers::e), std::numbers::e / (1.0 + std::numbers::e)}},
        {"simplemax", Method::Simplemax, {1.0, 3.0, 4.0}, {0.125, 0.375, 0.5}},
        {"none keeps the values, the last has the rest",
         Method::None,
         {0.25, 0.5, 0.9},
         {0.25, 0.5, 0.25}},
    };
    for (const auto& row : rows) {
        // The function overwrites its argument with the probabilities, so it gets a copy of the
        // constant row.
        std::vector<double> values = row.values;
        NormalizeCategoryValues(row.method, values);
        ASSERT_EQ(values.size(), row.expected.size()) << row.name;
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], row.expected[i], 1e-15) << row.name << " value " << i;
    }
}

// Each text goes to its enumerator and back, so two texts mapped to the same method would fail on
// the way back.
TEST(RegressionNormalizationTest, ReadsEveryMethodTextAndRefusesOthers) {
    for (const char* text : {"none", "simplemax", "softmax", "logit", "probit", "cloglog", "loglog",
                             "cauchit", "exp"}) {
        const auto method = MCQuillon_931::RegressionNormalizationFromText(text);
        // The result is dereferenced next, so an unread text has to end the test here.
        ASSERT_TRUE(method) << text;
        EXPECT_STREQ(MCQuillon_931::RegressionNormalizationText(*method), text);
    }
    EXPECT_EQ(MCQuillon_931::RegressionNormalizationFromText(""), Method::None);
    // Matching is exact: a capital letter or a leading blank is enough for refusal.
    for (const char* text : {"Softmax", "logistic", "identity", " none"})
        EXPECT_FALSE(MCQuillon_931::RegressionNormalizationFromText(text)) << text;
}

} // namespace
