#include "cli/ColumnMeanings.h"

namespace quillon::host {

namespace {

const char* const kProbabilityPrefix = "probability(";

bool IsGeneralizedLinear(const quillon::Model& model) {
    return model.GetFamily() == quillon::Family::GeneralizedLinear;
}

std::string TargetName(const quillon::Model& model) {
    const std::string& target = model.GetTarget().name;
    return !target.empty() ? "'" + target + "'" : "the target";
}

std::string PredictedMeaning(const quillon::Model& model) {
    const std::string target = TargetName(model);
    switch (model.GetResultKind()) {
    case quillon::ResultKind::Continuous:
        return IsGeneralizedLinear(model)
                   ? "the predicted mean of " + target +
                         " (response scale: the inverse link of the linear predictor)"
                   : "the predicted value of " + target;
    case quillon::ResultKind::Categorical:
        return "the predicted category of " + target + " (the most probable one)";
    case quillon::ResultKind::ConditionalLogistic:
        return "the probability of " + target + "'s first category";
    case quillon::ResultKind::Survival:
        break;
    }
    return "the survival probability at the case's time";
}

std::string StandardErrorMeaning(const quillon::Model& model) {
    std::string meaning = IsGeneralizedLinear(model)
                              ? "the standard error of the linear predictor (link scale)"
                              : "the standard error of the predicted value";
    if (!model.GetUncertainty().standardError)
        meaning += "; empty: the document has no covariance matrix";
    return meaning;
}

std::string IntervalMeaning(const quillon::Model& model, const char* bound) {
    std::string meaning =
        std::string("the ") + bound + " bound of the 95% confidence interval of the mean";
    meaning += IsGeneralizedLinear(model)
                   ? ", on the response scale (normal quantile on the link scale, mapped through "
                     "the inverse link)"
                   : " (t quantile with the model's degrees of freedom)";
    const quillon::Uncertainty& shown = model.GetUncertainty();
    if (!shown.standardError)
        meaning += "; empty: the document has no covariance matrix";
    else if (!shown.interval)
        meaning += "; empty: the document gives no degrees of freedom (modelDF)";
    return meaning;
}

std::string MeaningOf(const std::string& column, const quillon::Model& model) {
    if (column == "predicted")
        return PredictedMeaning(model);
    if (column == "stddev")
        return StandardErrorMeaning(model);
    if (column == "ci_lower")
        return IntervalMeaning(model, "lower");
    if (column == "ci_upper")
        return IntervalMeaning(model, "upper");
    if (column == "confidence")
        return "the probability of the predicted category";
    if (column == "cumhazard")
        return "the cumulative hazard at the case's time";
    if (column.starts_with(kProbabilityPrefix))
        return "the probability of category '" +
               column.substr(std::string(kProbabilityPrefix).size(),
                             column.size() - std::string(kProbabilityPrefix).size() - 1) +
               "'";
    return "";
}

} // namespace

std::vector<ColumnMeaning> ColumnMeaningsOf(const quillon::Model& model) {
    std::vector<ColumnMeaning> meanings;
    for (const quillon::OutputColumn& column : model.Outputs())
        if (column.kind != quillon::ColumnKind::Status)
            meanings.push_back({column.name, MeaningOf(column.name, model)});
    meanings.push_back({"status", "0 for a scored case, else the status code (90029: a predictor "
                                  "value is absent; 90032: one is invalid); the result cells are "
                                  "then empty"});
    return meanings;
}

} // namespace quillon::host
