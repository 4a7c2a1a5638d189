#include "cli/ColumnMeanings.h"

#include "api/ResultColumnRules.h"
#include "cli/ResultWriter.h"

#include <memory>

namespace quillon::host {

namespace {

const char* const kProbabilityPrefix = "probability(";

std::string TargetName(const ScoreModel& model) {
    const ScoreDictVar* target = model.GetTargetVar();
    return target != nullptr ? "'" + target->GetName() + "'" : "the target";
}

std::string PredictedMeaning(const ScoreModel& model, ScoreResult::ResultType type) {
    const std::string target = TargetName(model);
    switch (type) {
    case ScoreResult::RT_LR:
        return model.GetModelType() == ScoreModel::MT_GZLR
                   ? "the predicted mean of " + target +
                         " (response scale: the inverse link of the linear predictor)"
                   : "the predicted value of " + target;
    case ScoreResult::RT_MLR:
        return "the predicted category of " + target + " (the most probable one)";
    case ScoreResult::RT_CLR:
        return "the probability of " + target + "'s first category";
    default:
        return "the survival probability at the case's time";
    }
}

std::string StandardErrorMeaning(const ScoreModel& model) {
    std::string meaning = model.GetModelType() == ScoreModel::MT_GZLR
                              ? "the standard error of the linear predictor (link scale)"
                              : "the standard error of the predicted value";
    if (!api::UncertaintyOf(model).standardError)
        meaning += "; empty: the document has no covariance matrix";
    return meaning;
}

std::string IntervalMeaning(const ScoreModel& model, const char* bound) {
    std::string meaning =
        std::string("the ") + bound + " bound of the 95% confidence interval of the mean";
    meaning += model.GetModelType() == ScoreModel::MT_GZLR
                   ? ", on the response scale (normal quantile on the link scale, mapped through "
                     "the inverse link)"
                   : " (t quantile with the model's degrees of freedom)";
    api::UncertaintyColumns shown = api::UncertaintyOf(model);
    if (!shown.standardError)
        meaning += "; empty: the document has no covariance matrix";
    else if (!shown.interval)
        meaning += "; empty: the document gives no degrees of freedom (modelDF)";
    return meaning;
}

std::string MeaningOf(const std::string& column, const ScoreModel& model,
                      ScoreResult::ResultType type) {
    if (column == "predicted")
        return PredictedMeaning(model, type);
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

std::vector<ColumnMeaning> ColumnMeaningsOf(const ScoreModel& model) {
    std::unique_ptr<ResultWriter> writer = MakeResultWriter(model);
    std::vector<ColumnMeaning> meanings;
    for (const std::string& column : writer->GetColumns())
        meanings.push_back({column, MeaningOf(column, model, writer->GetResultType())});
    meanings.push_back({"status", "0 for a scored case, else the status code (90029: a predictor "
                                  "value is absent; 90032: one is invalid); the result cells are "
                                  "then empty"});
    return meanings;
}

} // namespace quillon::host
