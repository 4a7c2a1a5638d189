#include "families/TwoSidedT05.h"

#include "core_interface/values/NumericValue.h"

#include <boost/math/distributions/students_t.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace MCQuillon_931 {
namespace {

double ExactQuantile(double df) {
    return boost::math::quantile(boost::math::students_t_distribution<double>(df), 0.975);
}

double RelativeError(double got, double want) {
    return std::fabs(got - want) / std::fabs(want);
}

TEST(TwoSidedT05Test, SpotValues) {
    struct Row {
        double df, value, tolerance;
    } rows[] = {
        {1.0, 12.7062047361747, 0.0}, {10.0, 2.22813885198627, 0.0}, {10.5, 2.2138398, 1e-7},
        {20.0, 2.0859635, 1e-7},      {0.5, 87.3266, 1e-4},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(TwoSidedT05(row.df), row.value, row.tolerance) << "df " << row.df;
    }
}

TEST(TwoSidedT05Test, NoDegreesOfFreedomGiveTheMissingValue) {
    for (double df : {0.0, -3.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(TwoSidedT05(df), NumericValue::GetSysmisValue()) << "df " << df;
    }
}

TEST(TwoSidedT05Test, TheTableHoldsTheExactQuantiles) {
    // The table carries 13 to 15 significant digits.
    constexpr double kTableRelativeBound = 1e-11;
    for (int df = 1; df <= 10; ++df) {
        EXPECT_LT(RelativeError(TwoSidedT05(df), ExactQuantile(df)), kTableRelativeBound)
            << "df " << df;
    }
}

TEST(TwoSidedT05Test, TheExpansionApproachesTheExactQuantile) {
    // Measured worst relative errors of the expansion, per range of df.
    struct Range {
        double from, to, bound;
    } ranges[] = {
        {10.5, 30.0, 2.5e-7},
        {30.0, 1e6, 1e-8},
    };
    for (const Range& range : ranges) {
        double worst = 0.0;
        double worstDf = range.from;
        for (double df = range.from; df <= range.to; df *= 1.01) {
            const double error = RelativeError(TwoSidedT05(df), ExactQuantile(df));
            if (error > worst) {
                worst = error;
                worstDf = df;
            }
        }
        EXPECT_LT(worst, range.bound) << "worst at df " << worstDf;
    }
}

} // namespace
} // namespace MCQuillon_931
