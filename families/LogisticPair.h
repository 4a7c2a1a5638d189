#pragma once
// The probabilities of two categories from their linear predictors, as
// normalised exponentials exp(lin[c]) / (exp(lin[0]) + exp(lin[1])), used by
// the binary and conditional logistic families.
//
// Below the overflow limit L = ln 2 * 1024 the plain exponentials are used;
// a predictor above L shifts both by the larger one. When both lie just
// below L their sum overflows, and when both lie below -L both
// exponentials are 0: either way the quotients would be 0 and 0 (or 0/0),
// so the pair is then shifted by the larger predictor too, which gives the
// same quotients with the larger category at exp(0).

#include <algorithm>
#include <cmath>

namespace MCQuillon_931 {

// exp() of a linear predictor above this overflows.
inline constexpr double kLogisticOverflowLimit = 709.782712893384;

namespace logistic_pair {

inline double ShiftedExponentials(const double lin[2], double shift, double exponentials[2]) {
    double sum = 0.0;
    for (int c = 0; c < 2; ++c) {
        const double shifted = lin[c] - shift;
        // exp(0) is exactly 1: the placeholder or reference category, whose
        // linear predictor is 0, needs no call.
        exponentials[c] = shifted < -kLogisticOverflowLimit ? 0.0
                          : shifted == 0.0                  ? 1.0
                                                            : std::exp(shifted);
        sum += exponentials[c];
    }
    return sum;
}

} // namespace logistic_pair

// probabilities[c] for c = 0, 1; they add up to 1 for any finite pair.
// Inline: a caller that needs one of them is spared the other's division.
inline void LogisticPairProbabilities(const double lin[2], double probabilities[2]) {
    const double largest = std::max(lin[0], lin[1]);
    double sum = logistic_pair::ShiftedExponentials(
        lin, largest > kLogisticOverflowLimit ? largest : 0.0, probabilities);
    if ((sum == 0.0 || std::isinf(sum)) && std::isfinite(largest))
        sum = logistic_pair::ShiftedExponentials(lin, largest, probabilities);
    for (int c = 0; c < 2; ++c)
        probabilities[c] /= sum;
}

} // namespace MCQuillon_931
