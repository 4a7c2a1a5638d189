#include "regression_plugin/RegressionTable.h"

#include <cmath>

namespace MCQuillon_931 {

namespace {

// pow(x, 1) is exactly x: the common first power skips the call.
double Power(double x, double exponent) {
    return exponent == 1.0 ? x : std::pow(x, exponent);
}

bool Skipped(const RegressionInputs& inputs, int input, bool skipMissing) {
    return skipMissing && inputs.GetState(input) != InputState::Present;
}

} // namespace

double RegressionTable::Evaluate(const RegressionInputs& inputs, bool skipMissing) const {
    double y = intercept;
    for (const NumericTerm& term : numericTerms) {
        if (!Skipped(inputs, term.input, skipMissing))
            y += term.coefficient * Power(inputs.GetNumber(term.input), term.exponent);
    }
    for (const CategoricalTerm& term : categoricalTerms) {
        if (!Skipped(inputs, term.input, skipMissing) && inputs.GetCode(term.input) == term.code)
            y += term.coefficient;
    }
    for (const ProductTerm& term : productTerms) {
        // The product of the fields first, as a fitted design column is.
        double product = 1.0;
        bool skip = false;
        for (int input : term.inputs) {
            skip = skip || Skipped(inputs, input, skipMissing);
            product *= inputs.GetNumber(input);
        }
        if (!skip)
            y += term.coefficient * product;
    }
    return y;
}

} // namespace MCQuillon_931
