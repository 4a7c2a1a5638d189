#pragma once
// RegressionModel@normalizationMethod: how the value of each RegressionTable
// becomes the prediction (regression) or the category probabilities
// (classification). Pure functions, so that a test can call them directly.

#include <optional>
#include <string>
#include <vector>

namespace MCQuillon_931 {

enum class RegressionNormalization {
    None,
    Simplemax,
    Softmax,
    Logit,
    Probit,
    Cloglog,
    Loglog,
    Cauchit,
    Exp
};

// The method of an attribute text; std::nullopt for an unknown one. An
// absent attribute means None.
std::optional<RegressionNormalization> RegressionNormalizationFromText(const std::string& text);
const char* RegressionNormalizationText(RegressionNormalization method);

// Whether a regression (one table) may use the method: every one but
// simplemax, which needs several values to divide by.
bool NormalizesRegression(RegressionNormalization method);
// Whether the method maps one table value to one probability: the binary
// classification rule (the first table's probability p, the other 1 - p).
bool IsBinaryOnlyNormalization(RegressionNormalization method);

// The prediction of a regression from its table value y.
double NormalizeRegressionValue(RegressionNormalization method, double y);

// Turns the table values of a classification into probabilities, in place,
// for the methods that combine every value (none, simplemax, softmax):
// none keeps the values and gives the last category 1 minus the others.
void NormalizeCategoryValues(RegressionNormalization method, std::vector<double>& values);

} // namespace MCQuillon_931
