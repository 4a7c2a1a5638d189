#include "math/MCDistFun.h"
#include "math/MCMV.h"

#include "tests/math/ErrorTracker.h"
#include "tests/math/Oracle53.h"
#include "tests/math/Tolerances53.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using MCCommon_931::MCMV;
using MCMath_931::MCDistFun;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kMissing = MCMV::Missing();

// Population N, sample n, successes in the population M.
struct Population {
    double N, n, M;
};

// Exact sums (products and log coefficients), on both sides of N = 1000 and
// with samples and success counts near either end.
const std::vector<Population> kExact = {
    {10, 3, 4},        {20, 10, 10},    {50, 5, 45},      {100, 90, 30},
    {1000, 500, 20},   {1000, 10, 990}, {1001, 300, 400}, {5000, 2500, 2500},
    {10000, 40, 9000}, {20000, 30, 50}, {1e6, 100, 20},   {1e7, 5000, 10},
};

std::vector<double> countsFor(const Population& pop) {
    const double low = std::max(0.0, pop.n + pop.M - pop.N), high = std::min(pop.n, pop.M);
    std::vector<double> counts;
    for (double f : {0.0, 0.01, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99})
        counts.push_back(std::floor(low + f * (high - low)));
    counts.push_back(high - 1);
    return counts;
}

TEST(DistFunHypergeometricTest, PdfHyperEdgeCasesAndBadInput) {
    struct Row {
        std::string name;
        long x;
        double N, n, M;
        double expected;
    };
    const std::vector<Row> rows = {
        {"below the support", 0, 10, 8, 5, kMissing},
        {"above the sample", 4, 10, 3, 5, kMissing},
        {"above the successes", 4, 10, 5, 3, kMissing},
        {"empty sample", 0, 10, 0, 3, kMissing},
        {"no successes", 0, 10, 3, 0, kMissing},
        {"sample above population", 1, 10, 11, 3, kMissing},
        {"successes above population", 1, 10, 3, 11, kMissing},
        {"NaN population", 1, kNaN, 3, 3, kMissing},
        {"infinite population", 1, kInf, 3, 3, kMissing},
        {"whole population sampled", 3, 10, 10, 3, 1},
        {"one of two", 1, 2, 1, 1, 0.5},
        {"C(4,2) C(6,1) / C(10,3)", 2, 10, 3, 4, 36.0 / 120},
        // Nearly certain: the rounded terms would give 1 + 3.3e-15.
        {"a vanishing success count", 0, 10, 2, 1e-15, 1},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(MCDistFun::PdfHyper(row.x, row.N, row.n, row.M), row.expected) << row.name;
}

TEST(DistFunHypergeometricTest, CdfHyperEdgeCasesAndBadInput) {
    struct Row {
        std::string name;
        double x, N, n, M;
        double expected;
        int code;
    };
    const std::vector<Row> rows = {
        {"population above 2^31 - 1", 1, 3e9, 10, 10, kMissing, 1},
        {"fractional population", 1, 10.5, 3, 3, kMissing, 1},
        {"fractional sample", 1, 10, 3.5, 3, kMissing, 1},
        {"fractional successes", 1, 10, 3, 3.5, kMissing, 1},
        {"empty sample", 0, 10, 0, 3, kMissing, 1},
        {"sample above population", 1, 10, 11, 3, kMissing, 1},
        {"NaN count", kNaN, 10, 3, 3, kMissing, 1},
        {"NaN population", 1, kNaN, 3, 3, kMissing, 1},
        {"infinite successes", 1, 10, 3, kInf, kMissing, 1},
        {"below the support", 2, 10, 8, 5, 0, 0},
        {"minus infinity", -kInf, 10, 8, 5, 0, 0},
        {"at the top of the support", 3, 10, 3, 5, 1, 0},
        {"above the support", 1e300, 10, 3, 5, 1, 0},
        {"count truncated toward zero", 1.9, 10, 3, 4, (20.0 + 60.0) / 120, 0},
        {"C(4,0) C(6,3) / C(10,3)", 0, 10, 3, 4, 20.0 / 120, 0},
    };
    for (const Row& row : rows) {
        int code = -1;
        EXPECT_DOUBLE_EQ(MCDistFun::CDFHyper(row.x, row.N, row.n, row.M, code), row.expected)
            << row.name;
        EXPECT_EQ(code, row.code) << row.name;
    }
}

// Above N = 1000 the point probability is the exponential of a logarithm
// that grows with N; its rounding is magnified accordingly.
struct PopulationRange {
    std::string name;
    double lowest, highest;
    double pdfUlps, cdfUlps;
};

const std::vector<PopulationRange> kRanges = {
    {"N <= 1000", 1, 1000, tolerance53::kPdfHyperSmallUlps, tolerance53::kCdfHyperSmallUlps},
    {"1000 < N <= 1e5", 1001, 1e5, tolerance53::kPdfHyperUlps, tolerance53::kCdfHyperUlps},
    {"1e5 < N < 2^31", 1e5 + 1, 2147483647.0, tolerance53::kPdfHyperLargeUlps,
     tolerance53::kCdfHyperLargeUlps},
};

TEST(DistFunHypergeometricTest, AgreesWithOracle) {
    for (const PopulationRange& range : kRanges) {
        ErrorTracker pdfRecord("PdfHyper " + range.name), cdfRecord("CDFHyper " + range.name);
        for (const Population& pop : kExact) {
            if (pop.N < range.lowest || pop.N > range.highest)
                continue;
            const oracle::Hypergeometric dist(static_cast<unsigned>(pop.M),
                                              static_cast<unsigned>(pop.n),
                                              static_cast<unsigned>(pop.N));
            for (double x : countsFor(pop)) {
                const long double expectedPdf = pdf(dist, static_cast<unsigned>(x));
                if (expectedPdf >= 1e-300L)
                    pdfRecord.add(MCDistFun::PdfHyper(static_cast<long>(x), pop.N, pop.n, pop.M),
                                  expectedPdf, {x, pop.N, pop.n, pop.M});
                int code = 0;
                const double got = MCDistFun::CDFHyper(x, pop.N, pop.n, pop.M, code);
                ASSERT_EQ(code, 0);
                const long double expectedCdf = cdf(dist, static_cast<unsigned>(x));
                if (expectedCdf >= 1e-300L)
                    cdfRecord.add(got, expectedCdf, {x, pop.N, pop.n, pop.M});
            }
        }
        pdfRecord.print();
        cdfRecord.print();
        EXPECT_LE(pdfRecord.worstUlps(), range.pdfUlps) << pdfRecord.summary();
        EXPECT_LE(cdfRecord.worstUlps(), range.cdfUlps) << cdfRecord.summary();
    }
}

TEST(DistFunHypergeometricTest, CdfEqualsSummedPdf) {
    for (const Population& pop : kExact) {
        if (std::min(pop.n, pop.M) > 5000)
            continue;
        const double low = std::max(0.0, pop.n + pop.M - pop.N), high = std::min(pop.n, pop.M);
        double sum = 0;
        for (double k = low; k <= high; ++k) {
            sum += MCDistFun::PdfHyper(static_cast<long>(k), pop.N, pop.n, pop.M);
            int code = 0;
            EXPECT_NEAR(MCDistFun::CDFHyper(k, pop.N, pop.n, pop.M, code), sum,
                        tolerance53::kSummedPdfAbs)
                << pop.N << " " << pop.n << " " << pop.M << " at " << k;
        }
    }
}

// P(X = x) for few successes M, as a product in long double: the M
// successes fall x into the sample and M - x outside it.
long double fewSuccessesPdf(double N, double n, double M, double x) {
    long double p = 1;
    for (double i = 0; i < x; ++i)
        p *= (M - i) / (x - i) * (n - i) / (N - i);
    for (double i = 0; i < M - x; ++i)
        p *= (N - n - i) / (N - x - i);
    return p;
}

TEST(DistFunHypergeometricTest, PopulationsNearTheLimitWithFewSuccesses) {
    ErrorTracker record("CDFHyper N = 2e9");
    const double N = 2e9, M = 10;
    for (double n : {1e3, 1e6, 1e9}) {
        long double sum = 0;
        for (double x = 0; x < M; ++x) {
            sum += fewSuccessesPdf(N, n, M, x);
            int code = 0;
            const double got = MCDistFun::CDFHyper(x, N, n, M, code);
            ASSERT_EQ(code, 0);
            if (sum >= 1e-300L)
                record.add(got, sum, {x, N, n, M});
        }
    }
    record.print();
    EXPECT_LE(record.worstUlps(), tolerance53::kCdfHyperNearLimitUlps) << record.summary();
}

TEST(DistFunHypergeometricTest, NormalApproximationForLargeBalancedPopulations) {
    // N > 10000 with both ends of the sample far from 0 and N.
    ErrorTracker record("CDFHyper normal approximation");
    for (const Population& pop : {Population{20000, 5000, 8000}, Population{1e6, 2e5, 5e5}}) {
        const double mean = pop.n * pop.M / pop.N;
        const double sd = std::sqrt(mean * (pop.N - pop.n) / (pop.N - 1) * (pop.N - pop.M) / pop.N);
        for (double z : {-4.0, -2.0, -1.0, 0.0, 0.5, 1.0, 2.0, 4.0}) {
            const double x = std::floor(mean + z * sd);
            int code = 0;
            const double got = MCDistFun::CDFHyper(x, pop.N, pop.n, pop.M, code);
            const oracle::Hypergeometric dist(static_cast<unsigned>(pop.M),
                                              static_cast<unsigned>(pop.n),
                                              static_cast<unsigned>(pop.N));
            record.add(got, cdf(dist, static_cast<unsigned>(x)), {x, pop.N, pop.n, pop.M});
        }
    }
    record.print();
    EXPECT_LE(record.worstAbs(), tolerance53::kCdfHyperNormalAbs) << record.summary();
}

TEST(DistFunHypergeometricTest, FarTailsAreZeroOrOne) {
    // The probability at x underflows even scaled by 1e35.
    int code = 0;
    EXPECT_EQ(MCDistFun::CDFHyper(1, 2e6, 1e6, 1e6, code), 0.0);
    EXPECT_EQ(MCDistFun::CDFHyper(1e6 - 2, 2e6, 1e6, 1e6, code), 1.0);
}

} // namespace
