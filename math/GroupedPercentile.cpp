// Percentile of grouped data by linear interpolation within the cumulative
// frequencies, the values taken as points (mode <= 0: interpolation between
// the midpoints of the cumulative weights), as centres of classes of a
// common width (mode 1), or as members of classes given by their lower
// boundaries (mode m >= 2, the last class as wide as twice the distance to
// the first value above its boundary).
//
// Departure: null arrays are refused like too few groups (status -1), never
// read; so are weights whose sum is not finite and a percentile that
// overflows (values near the double range's ends), which give the missing
// value rather than an infinity.

#include "math/MCDistFun.h"

#include "math/MCMV.h"

#include <cmath>
#include <vector>

namespace MCMath_931 {

using MCCommon_931::MCMV;

namespace {

constexpr long kPointsBelowRange = 1;
constexpr long kPointsAboveRange = 2;

double interpolate(double from, double to, double at, double lowWeight, double highWeight) {
    return from + (to - from) * (at - lowWeight) / (highWeight - lowWeight);
}

// Values as points: interpolation between the midpoints of their weights.
void pointsPercentile(long n, double position, const double* values, const double* weights,
                      double& result, long& status) {
    std::vector<double> midpoint(n + 1, 0.0);
    double below = 0;
    for (long k = 1; k <= n; ++k) {
        midpoint[k] = below + weights[k - 1] / 2;
        below += weights[k - 1];
    }
    if (position < midpoint[1]) {
        status = kPointsBelowRange;
        return;
    }
    if (position > midpoint[n]) {
        status = kPointsAboveRange;
        return;
    }
    for (long k = 1; k <= n; ++k) {
        // Groups of weight 0 around the position: no interval to place it in.
        if (position == midpoint[k - 1] && position == midpoint[k])
            return;
        if (k >= 2 && midpoint[k - 1] <= position && position < midpoint[k]) {
            result =
                interpolate(values[k - 2], values[k - 1], position, midpoint[k - 1], midpoint[k]);
            return;
        }
    }
    if (position == midpoint[n])
        result = values[n - 1];
}

// Values as centres of classes of width h.
void centredClassesPercentile(long n, double position, const double* values, const double* weights,
                              double h, double& result) {
    double below = 0;
    for (long k = 1; k <= n; ++k) {
        const double upTo = below + weights[k - 1];
        if (position == below && position == upTo) {
            if (k >= 2)
                result = values[k - 2] + h / 2;
            return;
        }
        if (below <= position && position < upTo) {
            const double lowerBound = values[k - 1] - h / 2;
            result = interpolate(lowerBound, lowerBound + h, position, below, upTo);
            return;
        }
        below = upTo;
    }
    if (position == below)
        result = values[n - 1] + h / 2;
}

// Classes from the boundaries b_1 < ... < b_m; a class's cumulative weight
// counts every group whose value lies below its upper end.
void boundedClassesPercentile(long n, double position, const double* values, const double* weights,
                              const double* limits, long m, double& result) {
    if (position == 0) {
        result = limits[0];
        return;
    }
    auto weightBelow = [&](double end) {
        double total = 0;
        for (long i = 0; i < n; ++i)
            if (values[i] < end)
                total += weights[i];
        return total;
    };
    double below = 0;
    for (long k = 1; k <= m; ++k) {
        double upper;
        if (k < m) {
            upper = limits[k];
        } else {
            long first = 0;
            while (first < n && !(values[first] > limits[m - 1]))
                ++first;
            // No value above the last boundary: the last class is empty.
            if (first == n)
                return;
            upper = 2 * values[first] - limits[m - 1];
        }
        const double upTo = weightBelow(upper);
        if (below < position && position <= upTo) {
            result = interpolate(limits[k - 1], upper, position, below, upTo);
            return;
        }
        below = upTo;
    }
}

} // namespace

void MCDistFun::GPTile(long n, double percent, const double* values, const double* weights,
                       const double* limits, long mode, double& result, long& status) {
    result = MCMV::Missing();
    status = -1;
    if (n < 2 || values == nullptr || weights == nullptr || (mode >= 1 && limits == nullptr))
        return;
    double total = 0;
    for (long k = 0; k < n; ++k)
        total += weights[k];
    if (!std::isfinite(total))
        return;
    status = 0;
    const double position = total * percent / 100;
    if (mode <= 0)
        pointsPercentile(n, position, values, weights, result, status);
    else if (mode == 1)
        centredClassesPercentile(n, position, values, weights, limits[0], result);
    else
        boundedClassesPercentile(n, position, values, weights, limits, mode, result);
    if (!std::isfinite(result)) {
        result = MCMV::Missing();
        status = -1;
    }
}

} // namespace MCMath_931
