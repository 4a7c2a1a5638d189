#include "families/OrdinalCategories.h"

#include "core_interface/values/NumericValue.h"

namespace MCQuillon_931 {

void BoundaryArguments(const std::vector<std::vector<double>>& estimatesByCategory,
                       std::size_t categories, double eta, BoundaryArgument form,
                       std::vector<double>& arguments) {
    arguments.assign(categories < 2 ? 0 : categories - 1, 0.0);
    for (std::size_t c = 0; c < arguments.size(); ++c) {
        const double theta = c < estimatesByCategory.size() && !estimatesByCategory[c].empty()
                                 ? estimatesByCategory[c][0]
                                 : 0.0;
        arguments[c] = form == BoundaryArgument::ETA_PLUS_THRESHOLD ? eta + theta : theta - eta;
    }
}

namespace {

// The category probabilities from the cumulative ones at each boundary
// (argument(c) for boundary c of `boundaries`): a missing or falling
// cumulative value gives its category 0 and carries the previous one on.
template <typename Cumulative, typename Argument>
void ProbabilitiesOfBoundaries(const Cumulative& cumulativeOf, std::size_t boundaries,
                               const Argument& argument, std::vector<double>& probabilities) {
    const std::size_t k = probabilities.size();
    if (k == 0)
        return;
    const double missing = NumericValue::GetSysmisValue();
    double previous = k >= 2 && boundaries > 0 ? cumulativeOf(argument(0)) : 1.0;
    if (previous == missing)
        previous = 0.0;
    probabilities[0] = previous;
    for (std::size_t c = 1; c < k; ++c) {
        double cumulative = 1.0;
        if (c + 1 < k)
            cumulative = c < boundaries ? cumulativeOf(argument(c)) : missing;
        if (cumulative == missing || previous > cumulative) {
            probabilities[c] = 0.0;
            cumulative = previous;
        } else {
            probabilities[c] = cumulative - previous;
        }
        previous = cumulative;
    }
}

// The logit, the common link, is computed inline.
template <typename Argument>
void ProbabilitiesOfLink(CumulLinkFunction link, std::size_t boundaries, const Argument& argument,
                         std::vector<double>& probabilities) {
    if (link == CUMUL_LOGIT) {
        ProbabilitiesOfBoundaries([](double z) { return LogitProbability(z); }, boundaries,
                                  argument, probabilities);
    } else {
        ProbabilitiesOfBoundaries([link](double z) { return CumulativeProbability(link, z); },
                                  boundaries, argument, probabilities);
    }
}

} // namespace

void OrdinalProbabilities(CumulLinkFunction link, const std::vector<double>& arguments,
                          std::vector<double>& probabilities) {
    ProbabilitiesOfLink(
        link, arguments.size(), [&](std::size_t c) { return arguments[c]; }, probabilities);
}

std::vector<double> BoundaryThresholds(const std::vector<std::vector<double>>& estimatesByCategory,
                                       std::size_t categories) {
    std::vector<double> thresholds;
    BoundaryArguments(estimatesByCategory, categories, 0.0, BoundaryArgument::THRESHOLD_MINUS_ETA,
                      thresholds);
    return thresholds;
}

void OrdinalProbabilitiesOfEta(CumulLinkFunction link, const std::vector<double>& thresholds,
                               double eta, BoundaryArgument form,
                               std::vector<double>& probabilities) {
    if (form == BoundaryArgument::ETA_PLUS_THRESHOLD) {
        ProbabilitiesOfLink(
            link, thresholds.size(), [&](std::size_t c) { return eta + thresholds[c]; },
            probabilities);
    } else {
        ProbabilitiesOfLink(
            link, thresholds.size(), [&](std::size_t c) { return thresholds[c] - eta; },
            probabilities);
    }
}

int MostProbableCategory(const std::vector<double>& probabilities, double margin) {
    int best = 0;
    for (std::size_t c = 1; c < probabilities.size(); ++c) {
        if (probabilities[c] - probabilities[best] > margin)
            best = static_cast<int>(c);
    }
    return best;
}

} // namespace MCQuillon_931
