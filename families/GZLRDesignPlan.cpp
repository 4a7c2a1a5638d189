#include "families/GZLRDesignPlan.h"

#include "core_interface/values/ScoreValue.h"

#include <cmath>

namespace MCQuillon_931 {

namespace {

// x times v to the power e as one step of the design, v not 0: x unchanged
// when e is not above 0 or v is 1; pow(v, 1) is v, so the common first
// power skips the call.
double timesPower(double x, double v, double e) {
    if (e > 0.0 && v != 1.0) {
        return x * (e == 1.0 ? v : std::pow(v, e));
    }
    return x;
}

} // namespace

void GZLRDesignPlan::AddParameter(int index, double beta) {
    const auto begin = static_cast<std::uint32_t>(terms_.size());
    parameters_.push_back({index, beta, -1, nullptr, begin, begin});
}

void GZLRDesignPlan::AddFactorTerm(int predictor, const ScoreValue* level) {
    terms_.push_back({predictor, level, nullptr});
    Parameter& parameter = parameters_.back();
    parameter.end = static_cast<std::uint32_t>(terms_.size());
    parameter.single = -1;
    parameter.exponent = nullptr;
}

void GZLRDesignPlan::AddCovariateTerm(int predictor, const NumericValue* exponent) {
    terms_.push_back({predictor, nullptr, exponent});
    Parameter& parameter = parameters_.back();
    parameter.end = static_cast<std::uint32_t>(terms_.size());
    const bool single = parameter.end - parameter.begin == 1;
    parameter.single = single ? predictor : -1;
    parameter.exponent = single ? exponent : nullptr;
}

inline double GZLRDesignPlan::designOf(const Parameter& parameter, const ScoreValue* const* values,
                                       const double* numbers) const {
    if (parameter.single >= 0) {
        const double v = numbers[parameter.single];
        return v == 0.0 ? 0.0 : timesPower(1.0, v, parameter.exponent->GetDoubleValue());
    }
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
        x = timesPower(x, v, exponent);
    }
    return x;
}

double GZLRDesignPlan::Eta(const ScoreValue* const* values, const double* numbers, double* design,
                           std::vector<int>& nonzero) const {
    // The design values first, then the sum: a running sum that lived
    // across the calls to pow would be kept in memory, and every addition
    // would wait on a store.
    for (const Parameter& parameter : parameters_) {
        design[parameter.index] = designOf(parameter, values, numbers);
    }
    // Written through a pointer and trimmed once: a push_back per parameter
    // would store the vector's end on every round.
    nonzero.resize(parameters_.size());
    int* listed = nonzero.data();
    std::size_t count = 0;
    double eta = 0.0;
    for (const Parameter& parameter : parameters_) {
        const double x = design[parameter.index];
        if (x != 0.0) {
            eta += x * parameter.beta;
            listed[count++] = parameter.index;
        }
    }
    nonzero.resize(count);
    return eta;
}

} // namespace MCQuillon_931
