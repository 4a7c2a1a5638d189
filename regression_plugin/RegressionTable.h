#pragma once
// One RegressionTable, with its predictors bound to the model's inputs:
// intercept + sum of coefficient * x^exponent (NumericPredictor)
// + coefficient where the field has the category (CategoricalPredictor)
// + coefficient * product of fields (PredictorTerm).

#include "regression_plugin/RegressionInputs.h"

#include <vector>

namespace MCQuillon_931 {

struct NumericTerm {
    int input;
    double exponent;
    double coefficient;
};

struct CategoricalTerm {
    int input;
    int code; // the category's code in the field's encoder
    double coefficient;
};

struct ProductTerm {
    std::vector<int> inputs;
    double coefficient;
};

struct RegressionTable {
    double intercept = 0.0;
    // The index of RegressionTable@targetCategory among the target's
    // categories; -1 for a regression.
    int category = -1;
    std::vector<NumericTerm> numericTerms;
    std::vector<CategoricalTerm> categoricalTerms;
    std::vector<ProductTerm> productTerms;

    // The table's value for the case. skipMissing leaves out the terms of
    // inputs that are not present (the "ignore" missing-value policy);
    // otherwise every input must be present.
    double Evaluate(const RegressionInputs& inputs, bool skipMissing) const;
};

} // namespace MCQuillon_931
