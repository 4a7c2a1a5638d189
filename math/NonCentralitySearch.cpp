// Non-centrality searches: the delta or lambda at which the non-central
// t, F or chi-square distribution function at a given point equals p. The
// distribution function falls as the non-centrality grows, so the root is
// bracketed (t: by steps from 0 that start at max(t, 1) and double; F and
// chi-square: by doubling or halving the first guess) and then bisected
// until both the value and the bracket are within tol, or the bracket ends
// are equal to 8 units of 2^-52.
//
// Departures: a NaN argument is invalid; the chi-square bracket obeys the
// same limit as the t and F brackets, and halving to 0 fails for it too (the
// doubling would otherwise run until lambda overflows); the bisection also
// ends, with the midpoint, when the bracket can no longer be split, and
// gives the missing value after kMostBisections halvings. The t steps double
// rather than stay even: even steps walked up to 10^9 points for a tiny df
// (minutes for one call); doubling reaches the same limit in 31.

#include "math/MCDistFun.h"

#include "math/MCMV.h"
#include "math/MCPower.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace MCMath_931 {

using MCCommon_931::MCMV;

namespace {

double bracketLimit() {
    static const double limit = 1073741608.7516353;
    return limit;
}

constexpr double kBracketTolerance = 8;

// Halvings from a bracket as wide as the limit down to neighbouring doubles
// take about 1,100; a tol met takes far fewer.
constexpr int kMostBisections = 1100;

using Cdf = std::function<double(double)>;

// How the bisection judges the width of the bracket [lo, hi].
enum class Width { Absolute, Relative };

// Bisects [lo, hi], cdf(lo) > p > cdf(hi).
double bisect(const Cdf& cdf, double p, double tol, double lo, double hi, Width width) {
    for (int halvings = 0; halvings < kMostBisections; ++halvings) {
        const double mid = (lo + hi) / 2;
        const double value = cdf(mid);
        if (MCMV::IsMissing(value))
            return value;
        const double span = width == Width::Absolute
                                ? hi - lo
                                : (hi - lo) / std::max({1.0, std::fabs(lo), std::fabs(hi)});
        if ((std::fabs(value - p) <= tol && span <= tol) ||
            MCPower::AlmostEqual(lo, hi, kBracketTolerance))
            return mid;
        // Neighbouring doubles: the bracket cannot be split further.
        if (mid == lo || mid == hi)
            return mid;
        (value > p ? lo : hi) = mid;
    }
    return MCMV::Missing();
}

// Doubles (while cdf > p) or halves (otherwise) the first point g until the
// sign of cdf - p changes between neighbours, then bisects.
double searchByScaling(const Cdf& cdf, double p, double tol, double g, Width width) {
    double value = cdf(g);
    if (MCMV::IsMissing(value))
        return value;
    if (value == p)
        return g;
    const bool grow = value > p;
    for (;;) {
        const double next = grow ? 2 * g : g / 2;
        if (next > bracketLimit() || next == 0)
            return MCMV::Missing();
        const double nextValue = cdf(next);
        if (MCMV::IsMissing(nextValue) || nextValue == p)
            return nextValue == p ? next : nextValue;
        if ((nextValue > p) != grow)
            return grow ? bisect(cdf, p, tol, g, next, width) : bisect(cdf, p, tol, next, g, width);
        g = next;
    }
}

bool validSearch(double p, double tol) {
    return p >= 0 && p <= 1 && tol >= 0;
}

} // namespace

double MCDistFun::FindNCParamT(double t, double df, double p, double tol, double errmax) {
    if (!(df > 0) || !validSearch(p, tol) || !(t >= 0))
        return MCMV::Missing();
    const double central = CdfT(t, df);
    if (MCMV::IsMissing(central))
        return central;
    if (central == p)
        return 0.0;
    const Cdf cdf = [&](double delta) { return NonCentralCdfT(t, df, delta, errmax); };
    const double g = std::max(t, 1.0);
    const double first = cdf(g);
    if (MCMV::IsMissing(first) || first == p)
        return first == p ? g : first;

    // Step away from 0 on the side of the root, each step twice the one
    // before, until cdf - p changes sign.
    const double step = central > p ? g : -g;
    double previous = 0, previousValue = central;
    for (double k = 1;; k *= 2) {
        const double point = k * step;
        if (std::fabs(point) > bracketLimit())
            return MCMV::Missing();
        // The first step up is the first point, already evaluated.
        const double value = k == 1 && step > 0 ? first : cdf(point);
        if (MCMV::IsMissing(value) || value == p)
            return value == p ? point : value;
        if ((value > p) != (previousValue > p))
            return step > 0 ? bisect(cdf, p, tol, previous, point, Width::Absolute)
                            : bisect(cdf, p, tol, point, previous, Width::Absolute);
        previous = point;
        previousValue = value;
    }
}

double MCDistFun::FindNCParamF(double f, double df1, double df2, double p, double tol) {
    if (!(df1 > 0) || !(df2 > 0) || !validSearch(p, tol) || std::isnan(f))
        return MCMV::Missing();
    const double central = CdfF(f, df1, df2);
    if (MCMV::IsMissing(central))
        return central;
    if (p >= central)
        return 0.0;
    const Cdf cdf = [&](double lambda) { return NonCentralCdfF(f, df1, df2, lambda, tol); };
    return searchByScaling(cdf, p, tol, f * df1, Width::Relative);
}

double MCDistFun::FindNCParamChi(double x, double df, double p, double tol) {
    if (!(df > 0) || !validSearch(p, tol) || std::isnan(x))
        return MCMV::Missing();
    const double central = CdfChi(x, df);
    if (MCMV::IsMissing(central))
        return central;
    if (p >= central)
        return 0.0;
    const Cdf cdf = [&](double lambda) { return NonCentralCdfChi(x, df, lambda); };
    return searchByScaling(cdf, p, tol, x, Width::Absolute);
}

} // namespace MCMath_931
