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

namespace MCQuillon_931 {

// exp() of a linear predictor above this overflows.
inline constexpr double kLogisticOverflowLimit = 709.782712893384;

// probabilities[c] for c = 0, 1; they add up to 1 for any finite pair.
void LogisticPairProbabilities(const double lin[2], double probabilities[2]);

} // namespace MCQuillon_931
