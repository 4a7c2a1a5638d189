#include "cli/ModelFields.h"

#include "core_interface/dictionary/CategorySet.h"

namespace quillon::host {

std::vector<ModelField> InputFieldsOf(const ScoreModel& model) {
    std::vector<ModelField> fields;
    const ScoreDictionary* dictionary = model.GetDictionary();
    if (dictionary == nullptr)
        return fields;
    for (const ScoreDictVar* var : dictionary->GetVars()) {
        ScoreModel::VarRole role = model.GetVarRole(var);
        if (role != ScoreModel::ROLE_NONE && role != ScoreModel::ROLE_TARGET && !var->IsDerived())
            fields.push_back({var, role});
    }
    return fields;
}

const char* TypeName(ScoreDictVar::VarType type) {
    switch (type) {
    case ScoreDictVar::VAR_NUMERIC:
        return "number";
    case ScoreDictVar::VAR_STRING:
        return "string";
    case ScoreDictVar::VAR_DATETIME:
        return "date-time";
    }
    return "unknown";
}

const char* MeasureName(ScoreDictVar::MeasureLevel level) {
    switch (level) {
    case ScoreDictVar::ML_CONTINUOUS:
        return "continuous";
    case ScoreDictVar::ML_NOMINAL:
        return "nominal";
    case ScoreDictVar::ML_ORDINAL:
        return "ordinal";
    }
    return "unknown";
}

const char* RoleName(ScoreModel::VarRole role) {
    switch (role) {
    case ScoreModel::ROLE_NONE:
        return "none";
    case ScoreModel::ROLE_TARGET:
        return "target";
    case ScoreModel::ROLE_PREDICTOR:
        return "predictor";
    case ScoreModel::ROLE_FACTOR:
        return "factor";
    case ScoreModel::ROLE_COVARIATE:
        return "covariate";
    case ScoreModel::ROLE_TIME:
        return "time";
    case ScoreModel::ROLE_STRATUM:
        return "stratum";
    case ScoreModel::ROLE_SUBJECT:
        return "subject";
    case ScoreModel::ROLE_TRIALS:
        return "trials";
    case ScoreModel::ROLE_OFFSET:
        return "offset";
    }
    return "other";
}

std::vector<std::string> CategoryTexts(const ScoreDictVar& var) {
    std::vector<std::string> texts;
    if (const CategorySet* set = var.GetCategorySet())
        for (const CategoryEntry& entry : set->GetCategories())
            texts.push_back(entry.GetString());
    return texts;
}

} // namespace quillon::host
