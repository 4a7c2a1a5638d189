#include "api/ModelDescription.h"

#include "api/LinkNames.h"
#include "api/ModelSummary.h"
#include "api/ResultColumnRules.h"
#include "api/ResultLayout.h"
#include "core_interface/dictionary/CategorySet.h"
#include "families/CumulativeLinkModel.h"
#include "families/GZLRModel.h"
#include "regression_plugin/RegressionTableModel.h"

#include <algorithm>
#include <memory>

namespace quillon::api {

namespace {

using MCQuillon_931::CumulativeLinkModel;
using MCQuillon_931::GZLRModel;

// The families are the plug-ins' classes; the getters read here are inline.
std::string LinkOf(const ScoreModel& model, Family family) {
    switch (family) {
    case Family::LinearRegression:
    case Family::GeneralLinear:
        return "identity";
    case Family::GeneralizedLinear:
        return GeneralizedLinkName(static_cast<const GZLRModel&>(model).GetLinkFunction());
    case Family::Ordinal:
        return CumulativeLinkName(static_cast<const CumulativeLinkModel&>(model).GetLinkFunction());
    case Family::BinaryLogistic:
    case Family::MultinomialLogistic:
    case Family::ConditionalLogistic:
        return "logit";
    case Family::RegressionTable:
        return RegressionNormalizationName(
            static_cast<const MCQuillon_931::RegressionTableModel&>(model).GetNormalization());
    case Family::CoxRegression:
        break;
    }
    return "";
}

FieldType TypeOf(const ScoreDictVar& field) {
    switch (field.GetType()) {
    case ScoreDictVar::VAR_STRING:
        return FieldType::Text;
    case ScoreDictVar::VAR_DATETIME:
        return FieldType::DateTime;
    case ScoreDictVar::VAR_NUMERIC:
        break;
    }
    return FieldType::Number;
}

Measure MeasureOf(const ScoreDictVar& field) {
    switch (field.GetMeasureLevel()) {
    case ScoreDictVar::ML_NOMINAL:
        return Measure::Nominal;
    case ScoreDictVar::ML_ORDINAL:
        return Measure::Ordinal;
    case ScoreDictVar::ML_CONTINUOUS:
        break;
    }
    return Measure::Continuous;
}

Role RoleOf(ScoreModel::VarRole role) {
    switch (role) {
    case ScoreModel::ROLE_PREDICTOR:
        return Role::Input;
    case ScoreModel::ROLE_FACTOR:
        return Role::Factor;
    case ScoreModel::ROLE_COVARIATE:
        return Role::Covariate;
    case ScoreModel::ROLE_TIME:
        return Role::Time;
    case ScoreModel::ROLE_STRATUM:
        return Role::Stratum;
    case ScoreModel::ROLE_SUBJECT:
        return Role::Subject;
    case ScoreModel::ROLE_TRIALS:
        return Role::Trials;
    case ScoreModel::ROLE_OFFSET:
        return Role::Offset;
    default:
        return Role::Other;
    }
}

std::vector<std::string> DeclaredValuesOf(const ScoreDictVar& field) {
    std::vector<std::string> values;
    if (const CategorySet* set = field.GetCategorySet())
        for (const CategoryEntry& entry : set->GetCategories()) {
            std::string text = entry.GetString();
            if (std::find(values.begin(), values.end(), text) == values.end())
                values.push_back(std::move(text));
        }
    return values;
}

std::vector<Field> InputsOf(const ScoreModel& model) {
    std::vector<Field> inputs;
    const ScoreDictionary* dictionary = model.GetDictionary();
    if (dictionary == nullptr)
        return inputs;
    const ScoreDictVar* target = model.GetTargetVar();
    for (const ScoreDictVar* var : dictionary->GetVars()) {
        if (var == nullptr || var == target ||
            (target != nullptr && var->GetName() == target->GetName()))
            continue;
        inputs.push_back(Field{var->GetName(), TypeOf(*var), MeasureOf(*var),
                               RoleOf(model.GetVarRole(var)), DeclaredValuesOf(*var)});
    }
    return inputs;
}

} // namespace

std::optional<Family> FamilyOf(const ScoreModel& model) {
    switch (model.GetModelType()) {
    case ScoreModel::MT_LR:
        return Family::LinearRegression;
    case ScoreModel::MT_GLR:
        return Family::GeneralLinear;
    case ScoreModel::MT_GZLR:
        return Family::GeneralizedLinear;
    case ScoreModel::MT_BLR:
        return Family::BinaryLogistic;
    case ScoreModel::MT_MLR:
        return Family::MultinomialLogistic;
    case ScoreModel::MT_CLR:
        return Family::ConditionalLogistic;
    case ScoreModel::MT_ORDINAL:
        return Family::Ordinal;
    case ScoreModel::MT_COXREG:
    case ScoreModel::MT_CSCOXREG:
        return Family::CoxRegression;
    case ScoreModel::MT_REGTABLE:
        return Family::RegressionTable;
    default:
        return std::nullopt;
    }
}

ModelDescription DescribeModel(const ScoreModel& model, Family family, const std::string& name,
                               const std::string& pluginPath, std::vector<std::string> categories) {
    ModelDescription description;
    description.family = family;
    description.link = LinkOf(model, family);
    if (const ScoreDictVar* target = model.GetTargetVar()) {
        description.target.name = target->GetName();
        description.target.measure = MeasureOf(*target);
        description.target.categories = categories.empty() && target->IsCategorical()
                                            ? CategoryColumnOrder(*target)
                                            : std::move(categories);
    }
    description.inputs = InputsOf(model);
    description.summary = ModelSummary(model, name, pluginPath);
    return description;
}

} // namespace quillon::api
