/*
 * Turns the library's family value into a pair of display texts, some of them fixed and others
 * built from the model's own link and distribution.
 */
#include "cli/ModelFamily.h"

#include "cli/CsvFormat.h"

#include <cmath>

namespace quillon::host {

namespace {

ModelFamily GeneralizedLinear(const quillon::Model& model) {
    std::string link = model.Link();
    // NaN stands for a link without a parameter, which is then shown bare. A link "power" with
    // parameter 0.5 becomes "power(0.5)".
    if (const double parameter = model.LinkParameter(); !std::isnan(parameter)) {
        std::string text;
        AppendCsvNumber(text, parameter);
        link += "(" + text + ")";
    }
    return {"generalized linear model (" + model.Distribution() + " distribution)", link};
}

} // namespace

ModelFamily FamilyOf(const quillon::Model& model) {
    switch (model.GetFamily()) {
    case quillon::Family::LinearRegression:
        return {"linear regression", "identity"};
    case quillon::Family::GeneralLinear:
        return {"general linear model", "identity"};
    case quillon::Family::GeneralizedLinear:
        return GeneralizedLinear(model);
    case quillon::Family::MultinomialLogistic:
        return {"multinomial logistic regression", "logit"};
    case quillon::Family::BinaryLogistic:
        return {"binary logistic regression", "logit"};
    case quillon::Family::ConditionalLogistic:
        return {"conditional logistic regression", "logit"};
    case quillon::Family::Ordinal:
        return {"ordinal multinomial regression", "cumulative " + model.Link()};
    case quillon::Family::CoxRegression:
        return {"Cox regression", "none"};
    case quillon::Family::RegressionTable:
        // The link is the document's normalizationMethod.
        return {"regression model (regression tables)", model.Link()};
    }
    // Reached when the value matches none of the cases. The switch has no default, so a compiler
    // that checks enum switches can point out a family added later.
    return {"unknown", "unknown"};
}

} // namespace quillon::host
