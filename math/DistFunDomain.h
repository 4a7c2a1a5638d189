#pragma once
// Argument tests and guarded exponentials shared by the discrete and
// non-central distribution functions. Every test is written so that a NaN
// argument fails it: a NaN is never a valid count, probability or parameter.

#include "math/MCMV.h"

#include <cmath>

namespace MCMath_931::DistFunDomain {

// Exponents outside these limits underflow to 0 or overflow the double range.
inline constexpr double kLowestExponent = -708.0;
inline constexpr double kLowestGuardedExponent = -708.39;
inline constexpr double kHighestExponent = 709.0;

// A finite number without a fractional part.
inline bool IsWholeNumber(double x) {
    return std::isfinite(x) && std::floor(x) == x;
}

// A number in [0, 1].
inline bool IsProbability(double p) {
    return p >= 0 && p <= 1;
}

// x itself when finite; the missing value for an infinity or a NaN, which a
// result that left the double range would otherwise be.
inline double FiniteOrMissing(double x) {
    return std::isfinite(x) ? x : MCCommon_931::MCMV::Missing();
}

// exp(v) cut to 0 below -708.39; the missing value above 709 or for a NaN
// exponent (a cancellation of infinities upstream).
inline double GuardedExp(double v) {
    if (v < kLowestGuardedExponent)
        return 0.0;
    if (!(v <= kHighestExponent))
        return MCCommon_931::MCMV::Missing();
    return std::exp(v);
}

// First index of a Poisson(c) mixture worth summing: the weights below it
// hold less than 1e-12 of the mass (7.0344838253011 is the standard normal
// deviate with upper tail 1e-12).
inline double PoissonStartIndex(double c) {
    const double start = c - 7.0344838253011 * std::sqrt(c);
    return start > 0 ? std::floor(start) : 0.0;
}

// ln of the Poisson(c) weight at index k, with 0 ln 0 taken as 0.
inline double LnPoissonWeight(double k, double c, double lnGammaKPlus1) {
    return (k == 0 ? 0.0 : k * std::log(c)) - lnGammaKPlus1 - c;
}

} // namespace MCMath_931::DistFunDomain
