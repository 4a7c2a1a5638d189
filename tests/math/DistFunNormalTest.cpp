#include "math/MCDistFun.h"

#include "math/MCMV.h"
#include "tests/math/ErrorTracker.h"
#include "tests/math/Grid.h"
#include "tests/math/MCDistFunProbe.h"
#include "tests/math/Oracle.h"
#include "tests/math/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using MCCommon_931::MCMV;
using MCMath_931::MCDistFun;
using MCMath_931::MCDistFunProbe;

namespace {

const double kMissing = MCMV::Missing();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHuge = std::numeric_limits<double>::max();

TEST(DistFunNormalTest, SpotValues) {
    const struct {
        const char* name;
        double got, expected, tolerance;
    } rows[] = {
        {"Phi(0)", MCDistFun::CdfStdNorm(0), 0.5, 0},
        {"Phi(1.959964)", MCDistFun::CdfStdNorm(1.959964), 0.975, 1e-7},
        {"Phi(-40)", MCDistFun::CdfStdNorm(-40), 0, 0},
        {"Phi(-38) is cut below exp(-708)", MCDistFun::CdfStdNorm(-38), 0, 0},
        {"Phi(40)", MCDistFun::CdfStdNorm(40), 1, 0},
        {"probit(0.975)", MCDistFun::IdfStdNorm(0.975), 1.959963984540054, 1e-15},
        {"probit(0.5)", MCDistFun::IdfStdNorm(0.5), 0, 0},
        {"probit(0)", MCDistFun::IdfStdNorm(0), kMissing, 0},
        {"probit(1)", MCDistFun::IdfStdNorm(1), kMissing, 0},
        {"probit(NaN)", MCDistFun::IdfStdNorm(kNaN), kMissing, 0},
        {"IdfNorm sd 0", MCDistFun::IdfNorm(0.3, 0, 0), kMissing, 0},
        {"IdfNorm median", MCDistFun::IdfNorm(0.5, 3, 2), 3, 0},
        {"IdfNorm scaled", MCDistFun::IdfNorm(0.975, 3, 2), 3 + 2 * 1.959963984540054, 1e-14},
        {"IdfNorm NaN mean", MCDistFun::IdfNorm(0.3, kNaN, 1), kMissing, 0},
        {"CdfNorm sd 0", MCDistFun::CdfNorm(1, 0, 0), kMissing, 0},
        {"CdfNorm sd NaN", MCDistFun::CdfNorm(1, 0, kNaN), kMissing, 0},
        {"CdfNorm standardises", MCDistFun::CdfNorm(7, 5, 2), MCDistFun::CdfStdNorm(1), 0},
        {"CdfNorm NaN x", MCDistFun::CdfNorm(kNaN, 5, 2), kMissing, 0},
        {"derfc(0)", MCDistFunProbe::derfc(0), 1, 0},
        {"derf(0)", MCDistFunProbe::derf(0), 0, 0},
        {"derf(7)", MCDistFunProbe::derf(7), 1, 0},
        {"derf(-7)", MCDistFunProbe::derf(-7), -1, 0},
        {"derf(6.9)", MCDistFunProbe::derf(6.9), 1, 0},
        {"derfc(-30)", MCDistFunProbe::derfc(-30), 2, 0},
        {"derfc(27) is cut", MCDistFunProbe::derfc(27), 0, 0},
        {"prbnrm(NaN)", MCDistFunProbe::prbnrm(kNaN), kMissing, 0},
        {"pdf(0)", MCDistFun::PdfNormalStandard(0), 0.3989422804014327, 0},
        {"pdf(40)", MCDistFun::PdfNormalStandard(40), 0, 0},
        {"PdfNormal scaled", MCDistFun::PdfNormal(7, 5, 2), MCDistFun::PdfNormalStandard(1) / 2, 0},
        {"PdfNormal sd 0", MCDistFun::PdfNormal(1, 0, 0), kMissing, 0},
        {"PdfNormal sd -1", MCDistFun::PdfNormal(1, 0, -1), kMissing, 0},
        {"PdfNormal NaN x", MCDistFun::PdfNormal(kNaN, 0, 1), kMissing, 0},
        // Found by fuzzing: results beyond the double range came back as
        // infinities.
        {"IdfNorm sd at the double maximum", MCDistFun::IdfNorm(0.975, -745, kHuge), kMissing, 0},
        {"IdfNorm low tail, sd at the double maximum", MCDistFun::IdfNorm(1e-15, 389.7, kHuge),
         kMissing, 0},
        {"PdfNormal denormal sd", MCDistFun::PdfNormal(5e-324, 5e-324, 5e-324), kMissing, 0},
        {"PdfNormal denormal sd off the peak", MCDistFun::PdfNormal(0.025, 0.025, 5e-324), kMissing,
         0},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(row.expected, row.got, row.tolerance) << row.name;
}

TEST(DistFunNormalTest, ComplementSymmetry) {
    for (double x : linearGrid(0, 8, 160)) {
        EXPECT_EQ(2 - MCDistFunProbe::derfc(x), MCDistFunProbe::derfc(-x)) << x;
        EXPECT_EQ(-MCDistFunProbe::derf(x), MCDistFunProbe::derf(-x)) << x;
    }
}

// q(p(x)) = x in both tails and across the middle.
TEST(DistFunNormalTest, ProbitInvertsPhi) {
    for (double x : linearGrid(-37, 8, 900)) {
        const double p = MCDistFun::CdfStdNorm(x);
        if (p <= 0 || p >= 1)
            continue;
        const double back = MCDistFun::IdfStdNorm(p);
        // The slope of Phi limits how well x is determined by p.
        const double conditioning = std::fabs(p / (MCDistFun::PdfNormalStandard(x) * x));
        EXPECT_NEAR(x, back, 1e-13 * std::max(1.0, std::fabs(x)) * std::max(1.0, conditioning))
            << x;
    }
}

struct AccuracyRange {
    const char* name;
    std::function<double(double)> function;
    std::function<long double(long double)> reference;
    std::vector<double> grid;
    double maxUlps;
};

TEST(DistFunNormalTest, AccuracyAgainstBoost) {
    const AccuracyRange ranges[] = {
        {"derf |x| < 2.2", MCDistFunProbe::derf, oracle::erf,
         [] {
             auto g = linearGrid(-2.2, 2.2, 8800);
             for (double x : logGrid(1e-300, 2.2, 2000))
                 g.push_back(x);
             return g;
         }(),
         tolerance::kErfUlps},
        {"derf 2.2 <= |x| < 6.9", MCDistFunProbe::derf, oracle::erf, linearGrid(2.2, 6.9, 9400),
         tolerance::kErfUlps},
        {"derfc x < 0", MCDistFunProbe::derfc, oracle::erfc, linearGrid(-6.9, 0, 6900),
         tolerance::kErfcUlps},
        {"derfc 0 < x < 26.5", MCDistFunProbe::derfc, oracle::erfc, linearGrid(1e-3, 26.5, 26500),
         tolerance::kErfcUlps},
        {"CdfStdNorm -5 < x < 0", MCDistFun::CdfStdNorm, oracle::normalCdf, linearGrid(-5, 0, 5000),
         tolerance::kPhiUlps},
        {"CdfStdNorm -37.5 < x < -5", MCDistFun::CdfStdNorm, oracle::normalCdf,
         linearGrid(-37.5, -5, 32500), tolerance::kPhiFarTailUlps},
        {"CdfStdNorm x > 0", MCDistFun::CdfStdNorm, oracle::normalCdf, linearGrid(0, 9, 9000),
         tolerance::kPhiUlps},
        {"IdfStdNorm lower tail", MCDistFun::IdfStdNorm, oracle::normalQuantile,
         logGrid(1e-307, 0.5, 20000), tolerance::kProbitUlps},
        {"IdfStdNorm upper tail", MCDistFun::IdfStdNorm, oracle::normalQuantile,
         complementGrid(logGrid(1.2e-16, 0.5, 20000)), tolerance::kProbitUlps},
    };
    for (const AccuracyRange& range : ranges) {
        ErrorTracker tracker(range.name);
        for (double x : range.grid)
            tracker.add(range.function(x), range.reference(x), {x});
        tracker.print();
        EXPECT_LE(tracker.worstUlps(), range.maxUlps) << tracker.summary();
    }
}

} // namespace
