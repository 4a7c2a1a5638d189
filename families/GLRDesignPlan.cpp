#include "families/GLRDesignPlan.h"

#include "core_interface/values/NumericValue.h"
#include "model/RepeatedProduct.h"

#include <cmath>

namespace MCQuillon_931 {

namespace {

// NumericValue::IsEqual(v, 0.0) in one comparison: |v - 0| is |v|, and
// against a scale of max(1, |v|) only |v| <= 1e-12 passes; an infinity or
// NaN fails both.
bool isZero(double v) {
    return std::fabs(v) <= 1e-12;
}

} // namespace

void GLRDesignPlan::AddParameter(int index, double beta) {
    const auto begin = static_cast<std::uint32_t>(terms_.size());
    parameters_.push_back({index, beta, -1, begin, begin});
}

void GLRDesignPlan::AddFactorTerm(int predictor, double level) {
    terms_.push_back({predictor, true, level, 0.0});
    Parameter& parameter = parameters_.back();
    parameter.end = static_cast<std::uint32_t>(terms_.size());
    parameter.single = -1;
}

void GLRDesignPlan::AddCovariateTerm(int predictor, double exponent) {
    terms_.push_back({predictor, false, exponent, std::ceil(exponent)});
    Parameter& parameter = parameters_.back();
    parameter.end = static_cast<std::uint32_t>(terms_.size());
    const bool single = parameter.end - parameter.begin == 1 && exponent == 1.0;
    parameter.single = single ? predictor : -1;
}

inline double GLRDesignPlan::termsDesign(const Parameter& parameter, const double* values) const {
    double x = 1.0;
    for (std::uint32_t t = parameter.begin; t < parameter.end; ++t) {
        const Term& term = terms_[t];
        const double v = values[term.predictor];
        if (term.factor) {
            if (!NumericValue::IsEqual(term.level, v)) {
                return 0.0;
            }
            continue;
        }
        // Once the value is 0 it stays 0; stopping here also keeps a later
        // overflowing power from turning it into NaN.
        if (isZero(v)) {
            return 0.0;
        }
        if (term.level > 0.0 && v != 1.0) {
            x *= RepeatedProduct(v, term.times);
        }
    }
    return x;
}

inline double GLRDesignPlan::designOf(const Parameter& parameter, const double* values) const {
    if (parameter.single >= 0) {
        const double v = values[parameter.single];
        return isZero(v) ? 0.0 : v;
    }
    return termsDesign(parameter, values);
}

double GLRDesignPlan::Design(std::size_t i, const double* values) const {
    return designOf(parameters_[i], values);
}

double GLRDesignPlan::Predict(const double* values, double* design,
                              std::vector<int>& inCase) const {
    // Written through a pointer and trimmed once: a push_back per parameter
    // would store the vector's end on every round.
    inCase.resize(parameters_.size());
    int* listed = inCase.data();
    std::size_t count = 0;
    double prediction = 0.0;
    for (const Parameter& parameter : parameters_) {
        const double x = designOf(parameter, values);
        if (x != 0.0) {
            design[parameter.index] = x;
            listed[count++] = parameter.index;
            prediction += parameter.beta * x;
        }
    }
    inCase.resize(count);
    return prediction;
}

} // namespace MCQuillon_931
