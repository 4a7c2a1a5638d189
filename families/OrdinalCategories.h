#pragma once
// What both ordinal families do once the link arguments of a case are
// known: category probabilities as differences of cumulative probabilities,
// and the most probable category.

#include "families/CumulativeLink.h"

#include <vector>

namespace MCQuillon_931 {

// How a boundary's threshold and the linear predictor form the link
// argument.
enum class BoundaryArgument { ETA_PLUS_THRESHOLD, THRESHOLD_MINUS_ETA };

// The link argument of each of the K - 1 boundaries of a K-category model
// into arguments: the threshold of boundary c is column 0 of category row c
// of the estimates (0 where the row has none).
void BoundaryArguments(const std::vector<std::vector<double>>& estimatesByCategory,
                       std::size_t categories, double eta, BoundaryArgument form,
                       std::vector<double>& arguments);

// arguments holds z for the K - 1 category boundaries; probabilities (K
// entries) receives F(z) minus the previous cumulative value, with 1 as the
// cumulative value of the last category. A system-missing or falling
// cumulative value gives its category 0 and carries the previous value on,
// so the probabilities are never negative; they are not normalised.
void OrdinalProbabilities(CumulLinkFunction link, const std::vector<double>& arguments,
                          std::vector<double>& probabilities);

// The thresholds of BoundaryArguments on their own, once per model: column
// 0 of category rows 0 to K - 2 (0 where a row has none).
std::vector<double> BoundaryThresholds(const std::vector<std::vector<double>>& estimatesByCategory,
                                       std::size_t categories);

// BoundaryArguments and OrdinalProbabilities in one pass over those
// thresholds, with the same arguments and probabilities; probabilities
// has K entries.
void OrdinalProbabilitiesOfEta(CumulLinkFunction link, const std::vector<double>& thresholds,
                               double eta, BoundaryArgument form,
                               std::vector<double>& probabilities);

// The first category whose probability beats every earlier one by more
// than margin; 0 for an empty list.
int MostProbableCategory(const std::vector<double>& probabilities, double margin);

} // namespace MCQuillon_931
