/*
 * Turns two linear predictors into probabilities by exponentiating both, repeating with a shift if
 * their sum is unusable, then dividing by that sum.
 */
#include "families/LogisticPair.h"

#include <algorithm>
#include <cmath>

namespace MCQuillon_931 {

namespace {

double ShiftedExponentials(const double lin[2], double shift, double exponentials[2]) {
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

} // namespace

// The output array holds the exponentials until the division; it must not overlap lin, which a
// second pass reads again.
void LogisticPairProbabilities(const double lin[2], double probabilities[2]) {
    const double largest = std::max(lin[0], lin[1]);
    double sum =
        ShiftedExponentials(lin, largest > kLogisticOverflowLimit ? largest : 0.0, probabilities);
    // For {-800, -801} the first sum is 0; shifting by -800 gives 1 and 0.368, hence about 0.731
    // and 0.269. Two minus infinities skip the retry and end as NaN.
    if ((sum == 0.0 || std::isinf(sum)) && std::isfinite(largest))
        sum = ShiftedExponentials(lin, largest, probabilities);
    for (int c = 0; c < 2; ++c)
        probabilities[c] /= sum;
}

} // namespace MCQuillon_931
