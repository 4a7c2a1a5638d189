#include "math/MCDistFun.h"
#include "math/MCMV.h"

#include "tests/math/Oracle53.h"
#include "tests/math/Tolerances53.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using MCCommon_931::MCMV;
using MCMath_931::MCDistFun;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kMissing = MCMV::Missing();
constexpr double kTol = 1e-10;
constexpr double kErrmax = 1e-12;

TEST(NonCentralitySearchTest, BadInputAndCentralCases) {
    struct Row {
        std::string name;
        double got, expected;
    };
    const double centralT = MCDistFun::CdfT(1.5, 8);
    const std::vector<Row> rows = {
        {"t: negative t", MCDistFun::FindNCParamT(-1, 8, 0.5, kTol, kErrmax), kMissing},
        {"t: df = 0", MCDistFun::FindNCParamT(1, 0, 0.5, kTol, kErrmax), kMissing},
        {"t: p above 1", MCDistFun::FindNCParamT(1, 8, 1.5, kTol, kErrmax), kMissing},
        {"t: NaN p", MCDistFun::FindNCParamT(1, 8, kNaN, kTol, kErrmax), kMissing},
        {"t: negative tol", MCDistFun::FindNCParamT(1, 8, 0.5, -1, kErrmax), kMissing},
        {"t: NaN t", MCDistFun::FindNCParamT(kNaN, 8, 0.5, kTol, kErrmax), kMissing},
        {"t: central p", MCDistFun::FindNCParamT(1.5, 8, centralT, kTol, kErrmax), 0},
        {"F: df1 = 0", MCDistFun::FindNCParamF(2, 0, 5, 0.3, kTol), kMissing},
        {"F: df2 = 0", MCDistFun::FindNCParamF(2, 3, 0, 0.3, kTol), kMissing},
        {"F: p below 0", MCDistFun::FindNCParamF(2, 3, 5, -0.3, kTol), kMissing},
        {"F: NaN tol", MCDistFun::FindNCParamF(2, 3, 5, 0.3, kNaN), kMissing},
        {"F: p at the central value", MCDistFun::FindNCParamF(2, 3, 5, 0.9, kTol), 0},
        {"F: f = 0", MCDistFun::FindNCParamF(0, 3, 5, 0.3, kTol), 0},
        {"chi: df = 0", MCDistFun::FindNCParamChi(2, 0, 0.3, kTol), kMissing},
        {"chi: NaN x", MCDistFun::FindNCParamChi(kNaN, 3, 0.3, kTol), kMissing},
        {"chi: p above the central value", MCDistFun::FindNCParamChi(2, 3, 0.6, kTol), 0},
        {"chi: p = 1", MCDistFun::FindNCParamChi(2, 3, 1, kTol), 0},
        {"chi: x = 0", MCDistFun::FindNCParamChi(0, 3, 0.3, kTol), 0},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(row.got, row.expected) << row.name;
}

// Found by fuzzing: with a tiny df the t search stepped evenly towards 10^9
// (93 s for one call); now the steps double and the answer comes at once.
TEST(NonCentralitySearchTest, TinyDegreesOfFreedomEndTheTSearch) {
    struct Row {
        double t, df, p, tol, errmax;
    };
    const Row rows[] = {
        {0.05, 1e-300, 5e-324, 468.296875, 407.546875},
        {0.975, 1e-15, 0, 100, 0.025},
        {4.5, 3.5374656189373072e-18, 5e-324, 0.95, 10},
        {0.05, 1e-300, 1e-10, 0.999999, 0.999999},
    };
    // The distribution function is flat at 1/2: no bracket within the limit.
    for (const Row& row : rows)
        EXPECT_EQ(MCDistFun::FindNCParamT(row.t, row.df, row.p, row.tol, row.errmax), kMissing)
            << row.t << " " << row.df << " " << row.p;
    // A root that lies far out is still found, now on the doubled steps.
    const double far = MCDistFun::FindNCParamT(10, 1e-300, 0, 259.984375, 100);
    EXPECT_GT(far, 1e8);
}

TEST(NonCentralitySearchTest, TRoundTrips) {
    for (double df : {2.0, 10.0, 60.0})
        for (double t : {0.0, 0.8, 3.0, 12.0})
            for (double delta : {-4.0, -0.5, 0.3, 2.0, 9.0}) {
                const double p = MCDistFun::NonCentralCdfT(t, df, delta, kErrmax);
                const double found = MCDistFun::FindNCParamT(t, df, p, kTol, kErrmax);
                // The search stops when the probability matches to tol; where
                // the distribution function is flat, delta is ill-determined.
                EXPECT_NEAR(MCDistFun::NonCentralCdfT(t, df, found, kErrmax), p, kTol)
                    << t << " " << df << " " << delta;
                if (p > 1e-3 && p < 1 - 1e-3) {
                    EXPECT_NEAR(found, delta, tolerance53::kSearchTAbs)
                        << t << " " << df << " " << delta;
                }
            }
}

TEST(NonCentralitySearchTest, FRoundTrips) {
    for (double df1 : {1.0, 4.0, 20.0})
        for (double df2 : {3.0, 30.0})
            for (double f : {0.5, 2.0, 8.0})
                for (double lambda : {0.2, 3.0, 25.0, 150.0}) {
                    const double p = MCDistFun::NonCentralCdfF(f, df1, df2, lambda, kTol);
                    if (p < 1e-6 || p > 1 - 1e-6)
                        continue;
                    const double found = MCDistFun::FindNCParamF(f, df1, df2, p, kTol);
                    EXPECT_NEAR(MCDistFun::NonCentralCdfF(f, df1, df2, found, kTol), p,
                                tolerance53::kSearchProbabilityAbs)
                        << f << " " << df1 << " " << df2 << " " << lambda;
                    EXPECT_NEAR(found, lambda, tolerance53::kSearchFRelative * lambda)
                        << f << " " << df1 << " " << df2 << " " << lambda;
                }
}

TEST(NonCentralitySearchTest, ChiAgreesWithOracle) {
    for (double df : {1.0, 5.0, 40.0})
        for (double x : {0.5, 4.0, 30.0, 200.0})
            for (double p : {0.001, 0.05, 0.3, 0.7}) {
                const double central = MCDistFun::CdfChi(x, df);
                if (p >= central)
                    continue;
                const double found = MCDistFun::FindNCParamChi(x, df, p, kTol);
                const long double expected =
                    oracle::NonCentralChiSquared::find_non_centrality(df, x, p);
                EXPECT_NEAR(MCDistFun::NonCentralCdfChi(x, df, found), p,
                            tolerance53::kSearchProbabilityAbs)
                    << x << " " << df << " " << p;
                EXPECT_NEAR(found, static_cast<double>(expected),
                            tolerance53::kSearchChiRelative * expected)
                    << x << " " << df << " " << p;
            }
}

TEST(NonCentralitySearchTest, ExtremeProbabilitiesEndWhereTheCdfReachesThem) {
    // p = 0 lies at an infinite non-centrality and p = 1 for t at minus
    // infinity: the stepping ends at the first point where the distribution
    // function rounds to p exactly.
    const double chi = MCDistFun::FindNCParamChi(5, 3, 0, kTol);
    EXPECT_GT(chi, 0);
    EXPECT_EQ(MCDistFun::NonCentralCdfChi(5, 3, chi), 0.0);
    const double f = MCDistFun::FindNCParamF(2, 3, 5, 0, kTol);
    EXPECT_GT(f, 0);
    EXPECT_EQ(MCDistFun::NonCentralCdfF(2, 3, 5, f, kTol), 0.0);
    const double tUpper = MCDistFun::FindNCParamT(2, 5, 0, kTol, kErrmax);
    EXPECT_GT(tUpper, 0);
    EXPECT_EQ(MCDistFun::NonCentralCdfT(2, 5, tUpper, kErrmax), 0.0);
    const double tLower = MCDistFun::FindNCParamT(2, 5, 1, kTol, kErrmax);
    EXPECT_LT(tLower, 0);
    EXPECT_EQ(MCDistFun::NonCentralCdfT(2, 5, tLower, kErrmax), 1.0);
}

TEST(NonCentralitySearchTest, ZeroToleranceEndsAtNeighbouringDoubles) {
    const double found = MCDistFun::FindNCParamChi(4, 5, 0.2, 0);
    EXPECT_NEAR(MCDistFun::NonCentralCdfChi(4, 5, found), 0.2, 1e-14);
}

} // namespace
