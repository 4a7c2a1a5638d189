/*
 * Reads a translated model once and gathers what users may ask about it into a ModelDescription.
 * FamilyOf maps the model's type to a Family, and DescribeModel hands that family to the helpers,
 * which choose by it the concrete class to cast to and the texts to give. Other helpers turn each
 * dictionary field's type, measure and role into the public enumerations. A property the model
 * lacks comes out as an empty text, an empty list or NaN, not as an error.
 */
#include "api/ModelDescription.h"

#include "api/LinkNames.h"
#include "api/ModelSummary.h"
#include "api/ResultColumnRules.h"
#include "api/ResultLayout.h"
#include "core_interface/dictionary/CategorySet.h"
#include "families/CoxRegModel.h"
#include "families/CumulativeLinkModel.h"
#include "families/GZLRModel.h"
#include "regression_plugin/RegressionTableModel.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace quillon::api {

namespace {

using MCQuillon_931::CumulativeLinkModel;
using MCQuillon_931::GZLRModel;

// The families are the plug-ins' classes; the getters read here are inline.
std::string LinkOf(const ScoreModel& model, Family family) {
    // The casts are unchecked: family must be what FamilyOf gives for this same model, or a getter
    // would read an object of another class, which is undefined behaviour.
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
    // A Cox model has no link to name, so it shares the empty text below.
    case Family::CoxRegression:
        break;
    }
    return "";
}

// Gives a parameter only for the three links tested here, and NaN for every other link or family.
// Callers must test for it with std::isnan, since NaN compares unequal even to itself.
double LinkParameterOf(const ScoreModel& model, Family family) {
    if (family == Family::GeneralizedLinear) {
        const auto& generalized = static_cast<const GZLRModel&>(model);
        const GZLRModel::LinkFunction link = generalized.GetLinkFunction();
        if (link == GZLRModel::LinkPower || link == GZLRModel::LinkOddsPower ||
            link == GZLRModel::LinkNegBin)
            return generalized.GetLinkParameter();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Only a generalized linear model names its distribution. Every other family gives an empty text,
// linear regression too, although LinkOf does name its link as identity.
std::string DistributionOf(const ScoreModel& model, Family family) {
    if (family != Family::GeneralizedLinear)
        return "";
    switch (static_cast<const GZLRModel&>(model).GetDistType()) {
    case GZLRModel::DistNormal:
        return "normal";
    case GZLRModel::DistBinomial:
        return "binomial";
    case GZLRModel::DistGamma:
        return "gamma";
    case GZLRModel::DistInverseGaussian:
        return "igauss";
    case GZLRModel::DistNegativeBinomial:
        return "negbinomial";
    case GZLRModel::DistPoisson:
        return "poisson";
    case GZLRModel::DistTweedie:
        return "tweedie";
    }
    return "";
}

Uncertainty UncertaintyShown(const ScoreModel& model) {
    // The values go into the public Uncertainty by position, so their order here must follow the
    // order of its members.
    const UncertaintyColumns shown = UncertaintyOf(model);
    return Uncertainty{shown.standardError, shown.interval, shown.whyNoInterval};
}

// Lists every non-null dictionary field, the target included, unlike InputsOf. Without a
// dictionary the list is empty.
std::vector<std::string> FieldNamesOf(const ScoreModel& model) {
    std::vector<std::string> names;
    if (const ScoreDictionary* dictionary = model.GetDictionary())
        for (const ScoreDictVar* var : dictionary->GetVars())
            if (var != nullptr)
                names.push_back(var->GetName());
    // Model::ReadsColumn searches this list by halving it, so it must be in plain string order;
    // unsorted, fields that exist could be reported as not read.
    std::sort(names.begin(), names.end());
    return names;
}

FieldType TypeOf(const ScoreDictVar& field) {
    switch (field.GetType()) {
    case ScoreDictVar::VAR_STRING:
        return FieldType::Text;
    case ScoreDictVar::VAR_DATETIME:
        return FieldType::DateTime;
    // Numeric leaves the switch for the return below, which so also answers for a type that has no
    // case.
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
    // As in TypeOf, the return after the switch serves this case and any level without one.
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
    // A role with no public counterpart becomes Other, so its field still appears among the inputs
    // instead of being dropped.
    default:
        return Role::Other;
    }
}

// Keeps the first occurrence of each text in the category set's own order: entries 1, 2, 1 give 1,
// 2. A field without a category set gives an empty list. Each text is searched for among those
// kept, so the time grows with the square of the number of distinct categories.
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

// The mining schema gives a Cox model's time field the plain predictor
// role; the model knows it as its end time.
Role RoleOf(const ScoreModel& model, Family family, const ScoreDictVar& var) {
    // The family test must stay first: it keeps the cast from being evaluated for a model of
    // another class. All other fields take the role the model itself reports.
    if (family == Family::CoxRegression &&
        static_cast<const MCQuillon_931::CoxRegModel&>(model).GetEndTimeVariableName() ==
            var.GetName())
        return Role::Time;
    return RoleOf(model.GetVarRole(&var));
}

std::vector<Field> InputsOf(const ScoreModel& model, Family family) {
    std::vector<Field> inputs;
    const ScoreDictionary* dictionary = model.GetDictionary();
    if (dictionary == nullptr)
        return inputs;
    const ScoreDictVar* target = model.GetTargetVar();
    for (const ScoreDictVar* var : dictionary->GetVars()) {
        // The target is skipped by address and also by name, so it stays out of the inputs even
        // where the dictionary holds it as a separate object. A model without a target lists all
        // its fields.
        if (var == nullptr || var == target ||
            (target != nullptr && var->GetName() == target->GetName()))
            continue;
        inputs.push_back(Field{var->GetName(), TypeOf(*var), MeasureOf(*var),
                               RoleOf(model, family, *var), DeclaredValuesOf(*var)});
    }
    return inputs;
}

} // namespace

// Gives nothing for a type without a case, which LayoutOrRefuse turns into a refusal of the
// document. A new type needs a case here, and a new Family one in LinkOf too.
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
    // Both types become one family, so code that looks only at Family cannot tell them apart.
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
    // Without a target variable the default Target stays and the categories passed in are not
    // used.
    if (const ScoreDictVar* target = model.GetTargetVar()) {
        description.target.name = target->GetName();
        description.target.measure = MeasureOf(*target);
        description.target.type = TypeOf(*target);
        // The caller's categories win, because they are in the results' column order. If the
        // caller passes yes, no, the target lists yes, no; if it passes none, a categorical target
        // supplies its own order, and any other target keeps an empty list. The emptiness test is
        // evaluated before the move, so it sees the list intact.
        description.target.categories = categories.empty() && target->IsCategorical()
                                            ? CategoryColumnOrder(*target)
                                            : std::move(categories);
    }
    description.linkParameter = LinkParameterOf(model, family);
    description.distribution = DistributionOf(model, family);
    description.uncertainty = UncertaintyShown(model);
    description.fieldNames = FieldNamesOf(model);
    description.inputs = InputsOf(model, family);
    description.summary = ModelSummary(model, name, pluginPath);
    return description;
}

} // namespace quillon::api
