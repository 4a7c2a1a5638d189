#include "api/ResultColumnRules.h"

#include "core_interface/dictionary/CategorySet.h"
#include "core_interface/values/NumericValue.h"
#include "model/PCovMatrix.h"
#include "model/RegressionModel.h"

#include <algorithm>

namespace quillon::api {

namespace {

// The tables are made whether or not the document has a PCovMatrix: one
// without a single non-zero cell gives no uncertainty.
bool HoldsCovariances(const MCQuillon_931::PCovMatrix* covariance) {
    if (covariance == nullptr)
        return false;
    for (const std::vector<double>& row : covariance->GetMatrix())
        for (double cell : row)
            if (cell != 0.0)
                return true;
    return false;
}

} // namespace

std::vector<std::string> CategoryColumnOrder(const ScoreDictVar& target) {
    std::vector<std::string> categories;
    const CategorySet* set = target.GetCategorySet();
    if (set == nullptr)
        return categories;
    for (const CategoryEntry& entry : set->GetCategories()) {
        std::string text = entry.GetString();
        if (std::find(categories.begin(), categories.end(), text) == categories.end())
            categories.push_back(std::move(text));
    }
    if (set->GetOrigin() != CategorySet::DECLARED)
        std::sort(categories.begin(), categories.end());
    return categories;
}

UncertaintyColumns UncertaintyOf(const ScoreModel& model) {
    UncertaintyColumns shown;
    const ScoreModel::ModelType type = model.GetModelType();
    if (type != ScoreModel::MT_LR && type != ScoreModel::MT_GLR && type != ScoreModel::MT_GZLR)
        return shown;
    // These families are RegressionModels; the members read here are inline.
    const auto& regression = static_cast<const MCQuillon_931::RegressionModel&>(model);
    if (!HoldsCovariances(regression.GetPCovMatrix())) {
        shown.standardError = false;
        shown.interval = false;
        return shown;
    }
    // The generalized linear interval uses the normal quantile.
    const double df = regression.GetDF();
    if (type != ScoreModel::MT_GZLR && (NumericValue::IsSystemMissingValue(df) || !(df > 0.0))) {
        shown.interval = false;
        shown.whyNoInterval = "the document gives no degrees of freedom (modelDF), so the 95% "
                              "interval cannot be formed: ci_lower and ci_upper are empty";
    }
    return shown;
}

} // namespace quillon::api
