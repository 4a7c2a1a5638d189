#include "families/GZLRDesignPlan.h"

#include "core_interface/values/ScoreValue.h"

#include <cmath>

namespace MCQuillon_931 {

void GZLRDesignPlan::AddParameter(int index, double beta) {
    const auto begin = static_cast<std::uint32_t>(terms_.size());
    parameters_.push_back({index, beta, begin, begin});
}

void GZLRDesignPlan::AddFactorTerm(int predictor, const ScoreValue* level) {
    terms_.push_back({predictor, level, nullptr});
    parameters_.back().end = static_cast<std::uint32_t>(terms_.size());
}

void GZLRDesignPlan::AddCovariateTerm(int predictor, const NumericValue* exponent) {
    terms_.push_back({predictor, nullptr, exponent});
    parameters_.back().end = static_cast<std::uint32_t>(terms_.size());
}

inline double GZLRDesignPlan::designOf(const Parameter& parameter, const ScoreValue* const* values,
                                       const double* numbers) const {
    double x = 1.0;
    for (std::uint32_t t = parameter.begin; t < parameter.end; ++t) {
        const Term& term = terms_[t];
        if (term.level != nullptr) {
            const ScoreValue* value = values[term.predictor];
            if (value == nullptr || !(*term.level == *value)) {
                return 0.0;
            }
            continue;
        }
        const double exponent = term.exponent->GetDoubleValue();
        const double v = numbers[term.predictor];
        // Stopping at the first 0 also keeps a later overflowing power
        // from turning it into NaN.
        if (v == 0.0) {
            return 0.0;
        }
        if (exponent > 0.0 && v != 1.0) {
            // pow(v, 1) is v: the common first power skips the call.
            x *= exponent == 1.0 ? v : std::pow(v, exponent);
        }
    }
    return x;
}

double GZLRDesignPlan::Eta(const ScoreValue* const* values, const double* numbers, double* design,
                           std::vector<int>& nonzero) const {
    // Written through a pointer and trimmed once: a push_back per parameter
    // would store the vector's end on every round.
    nonzero.resize(parameters_.size());
    int* listed = nonzero.data();
    std::size_t count = 0;
    double eta = 0.0;
    for (const Parameter& parameter : parameters_) {
        const double x = designOf(parameter, values, numbers);
        design[parameter.index] = x;
        if (x != 0.0) {
            eta += x * parameter.beta;
            listed[count++] = parameter.index;
        }
    }
    nonzero.resize(count);
    return eta;
}

} // namespace MCQuillon_931
