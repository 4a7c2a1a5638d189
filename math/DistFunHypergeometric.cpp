// Hypergeometric distribution: point probability and distribution function
// for a sample of n from a population of N that holds M successes.
//
// The distribution function follows the exact tail summation of algorithm
// AS 152 (R. E. Lund, Applied Statistics 29 (1980) 221-223): the point probability at x, as an
// exact product for N <= 1000 and above from the ratio of binomial terms
// b(x; M, n/N) b(n - x; N - M, n/N) / b(n; N, n/N) in the saddle-point form
// (math/SaddlePointBinomial.h), which avoids the cancellation of three log
// binomial coefficients (about ln C(N, n) units of 2^-52), then the shorter tail by
// the ratio recurrence on values scaled by 1e35 so that small terms do not underflow. The
// symmetries n <-> M and x -> M - x keep every loop below min(n, N - n, M, N - M). For N > 10000
// with a sample far from both ends it is the normal approximation with the finite-population
// correction. Measured accuracy stands in tests/math/Tolerances53.h.
//
// Departures: a NaN x, N, n or M is invalid (missing, code 1); an infinite
// parameter gives the missing value in the point probability.

#include "math/MCDistFun.h"

#include "math/DistFunDomain.h"
#include "math/MCMV.h"
#include "math/SaddlePointBinomial.h"

#include <algorithm>
#include <cmath>

namespace MCMath_931 {

using MCCommon_931::MCMV;
using namespace DistFunDomain;

namespace {

constexpr double kLargestPopulation = 2147483647.0;
constexpr double kExactProductUpTo = 1000.0;
constexpr double kNormalFrom = 10000.0;
constexpr double kScale = 1e35;

// ln(C(M, x) C(N - M, n - x) / C(N, n)) as a ratio of binomial terms with
// p = n / N, whose powers of p and 1 - p cancel exactly:
// b(x; M, p) b(n - x; N - M, p) / b(n; N, p).
double lnPoint(double x, double N, double n, double M) {
    const double p = n / N, q = (N - n) / N;
    return SaddlePoint::LnBinomialTerm(x, M, p, q) +
           SaddlePoint::LnBinomialTerm(n - x, N - M, p, q) -
           SaddlePoint::LnBinomialTerm(n, N, p, q);
}

} // namespace

double MCDistFun::PdfHyper(long x, double N, double n, double M) {
    if (!(n > 0 && M > 0 && N >= n && N >= M) || !std::isfinite(N))
        return MCMV::Missing();
    const double k = static_cast<double>(x);
    if (k < std::max(0.0, n + M - N) || k > std::min(n, M))
        return MCMV::Missing();
    const double l = lnPoint(k, N, n, M);
    // A population near the top of the double range overflows the terms.
    if (std::isnan(l))
        return MCMV::Missing();
    // A point probability near 1 can come out a few units of 2^-52 above it.
    return l < kLowestGuardedExponent ? 0.0 : std::min(1.0, std::exp(l));
}

double MCDistFun::CDFHyper(double x, double N, double n, double M, int& code) {
    code = 0;
    if (!(N <= kLargestPopulation) || !IsWholeNumber(N) || !IsWholeNumber(n) || !IsWholeNumber(M) ||
        std::min(n, M) < 1 || std::max(n, M) > N || std::isnan(x)) {
        code = 1;
        return MCMV::Missing();
    }
    const double xi = std::trunc(x);
    if (xi < std::max(0.0, n + M - N))
        return 0.0;
    if (xi >= std::min(n, M))
        return 1.0;

    const double ratio = M / (N - M);
    if (N > kNormalFrom && std::min(n, N - n) > 16 * std::max(ratio, 1 / ratio)) {
        const double mean = n * M / N;
        const double sd = std::sqrt(mean * (N - n) / (N - 1) * (N - M) / N);
        return CdfStdNorm((xi - mean + 0.5) / sd);
    }

    // Shifted integers of the recurrence: T = N + 1, L = x + 1, K and R the
    // sample and success counts plus one, K the one nearer an end.
    const double T = N + 1;
    double L = xi + 1;
    double K = n + 1, R = M + 1;
    if (std::min(n, N - n) > std::min(M, N - M))
        std::swap(K, R);
    bool lowerTail = true;
    if (T - K < K - 1) {
        lowerTail = false;
        K = T - K + 1;
        L = R - L + 1;
    }

    const double lambda = lnPoint(xi, N, n, M);
    double point;
    if (N <= kExactProductUpTo) {
        point = 1;
        for (double i = 1; i < L; ++i)
            point *= (K - i) * (R - i) / ((L - i) * (T - i));
        for (double i = L; i < K; ++i)
            point *= (T - R + L - i) / (T - i);
    } else {
        point = lambda < kLowestGuardedExponent ? 0.0 : std::exp(lambda);
    }

    double term;
    if (point != 0) {
        term = point * kScale;
    } else {
        const double scaled = lambda + std::log(kScale);
        // Even scaled, the probability at x underflows: x lies so far in a
        // tail that the answer is 0 or 1 to double precision.
        if (scaled < kLowestGuardedExponent)
            return (N + 2) * xi > (n + 1) * (M + 1) ? 1.0 : 0.0;
        term = std::exp(scaled);
    }

    const double KL = K - L, NL = R - L, Q = T - R - KL + 1;
    double sum = 0;
    if ((R - 1) * (K - 1) / N > L - 1) {
        for (double i = 1; i < L; ++i) {
            term *= (L - i) * (Q - i) / ((NL + i) * (KL + i));
            if (!(term > 0))
                break;
            sum += term;
        }
    } else {
        lowerTail = !lowerTail;
        for (double j = 0; j < KL; ++j) {
            term *= (NL - j) * (KL - j) / ((L + j) * (Q + j));
            if (!(term > 0))
                break;
            sum += term;
        }
    }
    const double result = lowerTail ? point + sum / kScale : 1 - sum / kScale;
    return std::clamp(result, 0.0, 1.0);
}

} // namespace MCMath_931
