#include "families/GLRDesignPlan.h"

#include "core_interface/values/NumericValue.h"

#include <cmath>

namespace MCQuillon_931 {

namespace {

// v multiplied in `times` times (a whole number above 0); past a few dozen
// factors pow takes over, so that a huge exponent cannot stall a case. The
// general steps' rule, step for step.
double wholePower(double v, double times) {
    constexpr double kLoopLimit = 64.0;
    if (times > kLoopLimit) {
        return std::pow(v, times);
    }
    double product = v;
    for (double i = 1.0; i < times; i += 1.0) {
        product *= v;
    }
    return product;
}

bool isZero(double v) {
    return NumericValue::IsEqual(v, 0.0);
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

double GLRDesignPlan::termsDesign(const Parameter& parameter, const double* values) const {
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
            x *= wholePower(v, term.times);
        }
    }
    return x;
}

double GLRDesignPlan::Design(std::size_t i, const double* values) const {
    const Parameter& parameter = parameters_[i];
    if (parameter.single >= 0) {
        const double v = values[parameter.single];
        return isZero(v) ? 0.0 : v;
    }
    return termsDesign(parameter, values);
}

double GLRDesignPlan::Predict(const double* values, double* design,
                              std::vector<int>& inCase) const {
    inCase.clear();
    double prediction = 0.0;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const double x = Design(i, values);
        if (x != 0.0) {
            const Parameter& parameter = parameters_[i];
            design[parameter.index] = x;
            inCase.push_back(parameter.index);
            prediction += parameter.beta * x;
        }
    }
    return prediction;
}

} // namespace MCQuillon_931
