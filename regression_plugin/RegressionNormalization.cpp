/*
 * Converts table values to predictions or probabilities by two routes: NormalizeRegressionValue
 * takes one value, NormalizeCategoryValues a whole vector in place. The second leaves the vector
 * unchanged for the methods that work on single values, so a classification has to ask
 * IsBinaryOnlyNormalization first and choose the route. Nothing here checks that a result is
 * finite; that is left to the caller.
 */
#include "regression_plugin/RegressionNormalization.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace MCQuillon_931 {

namespace {

using Method = RegressionNormalization;

// Serves both directions of the text conversion. A new enumerator needs a row here, or its text is
// unknown to the reader and printed as "unknown".
constexpr std::array<std::pair<const char*, Method>, 9> kMethods = {{
    {"none", Method::None},
    {"simplemax", Method::Simplemax},
    {"softmax", Method::Softmax},
    {"logit", Method::Logit},
    {"probit", Method::Probit},
    {"cloglog", Method::Cloglog},
    {"loglog", Method::Loglog},
    {"cauchit", Method::Cauchit},
    {"exp", Method::Exp},
}};

double Logistic(double y) {
    // exp(-y) overflows only where the probability is 0 anyway.
    return 1.0 / (1.0 + std::exp(-y));
}

// Largest value subtracted first: exp of a large table value would
// overflow, and the quotients are the same.
void Softmax(std::vector<double>& values) {
    // Needs a non-empty vector. For 1000 and 999 the exponentials are 1 and 0.368, their sum
    // 1.368, and the results 0.731 and 0.269. The largest value contributes exactly 1, so the sum
    // cannot be 0 for finite values.
    const double largest = *std::max_element(values.begin(), values.end());
    double sum = 0.0;
    for (double& value : values) {
        value = std::exp(value - largest);
        sum += value;
    }
    for (double& value : values)
        value /= sum;
}

// Values 1 and 3 become 0.25 and 0.75. A sum of 0 gives results that are not finite, and values of
// mixed sign can give results outside 0 to 1.
void Simplemax(std::vector<double>& values) {
    double sum = 0.0;
    for (double value : values)
        sum += value;
    for (double& value : values)
        value /= sum;
}

// The last value is overwritten, not used: 0.2, 0.5, 0.9 becomes 0.2, 0.5, 0.3. The rest turns
// negative when the others exceed 1.
void KeepWithLastAsRest(std::vector<double>& values) {
    double others = 0.0;
    for (std::size_t i = 0; i + 1 < values.size(); ++i)
        others += values[i];
    values.back() = 1.0 - others;
}

} // namespace

std::optional<RegressionNormalization> RegressionNormalizationFromText(const std::string& text) {
    if (text.empty())
        return Method::None;
    for (const auto& [name, method] : kMethods)
        if (text == name)
            return method;
    return std::nullopt;
}

const char* RegressionNormalizationText(RegressionNormalization method) {
    for (const auto& [name, known] : kMethods)
        if (known == method)
            return name;
    return "unknown";
}

bool NormalizesRegression(RegressionNormalization method) {
    return method != Method::Simplemax;
}

bool IsBinaryOnlyNormalization(RegressionNormalization method) {
    switch (method) {
    case Method::Logit:
    case Method::Probit:
    case Method::Cloglog:
    case Method::Loglog:
    case Method::Cauchit:
        return true;
    case Method::None:
    case Method::Simplemax:
    case Method::Softmax:
    case Method::Exp:
        return false;
    }
    return false;
}

double NormalizeRegressionValue(RegressionNormalization method, double y) {
    switch (method) {
    case Method::None:
    case Method::Simplemax:
        return y;
    // Softmax over y and an implied 0 is exp(y) / (exp(y) + 1), which is the logistic function, so
    // the two share it.
    case Method::Softmax:
    case Method::Logit:
        return Logistic(y);
    case Method::Probit:
        // Phi(y) through erfc keeps its accuracy in the lower tail.
        return 0.5 * std::erfc(-y / std::numbers::sqrt2);
    case Method::Cloglog:
        // expm1 keeps the small probabilities of very negative y.
        return -std::expm1(-std::exp(y));
    // Mirror image of cloglog: at y = 0 this gives 0.368 where cloglog gives 0.632.
    case Method::Loglog:
        return std::exp(-std::exp(-y));
    case Method::Cauchit:
        return 0.5 + std::atan(y) / std::numbers::pi;
    case Method::Exp:
        return std::exp(y);
    }
    return y;
}

void NormalizeCategoryValues(RegressionNormalization method, std::vector<double>& values) {
    if (values.empty())
        return;
    switch (method) {
    case Method::Softmax:
        Softmax(values);
        return;
    case Method::Simplemax:
        Simplemax(values);
        return;
    case Method::None:
        KeepWithLastAsRest(values);
        return;
    case Method::Logit:
    case Method::Probit:
    case Method::Cloglog:
    case Method::Loglog:
    case Method::Cauchit:
    case Method::Exp:
        // One probability per value: the binary rule applies them.
        return;
    }
}

} // namespace MCQuillon_931
