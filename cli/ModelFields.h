#pragma once
// The fields a model reads from each case, and the words for their type,
// measure and role, for messages and for `describe --fields`.

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/models/ScoreModel.h"

#include <string>
#include <vector>

namespace quillon::host {

struct ModelField {
    const ScoreDictVar* var;
    ScoreModel::VarRole role;
};

// The data dictionary fields the model gives a role other than target, in
// dictionary order: what a case must hold.
std::vector<ModelField> InputFieldsOf(const ScoreModel& model);

const char* TypeName(ScoreDictVar::VarType type);
const char* MeasureName(ScoreDictVar::MeasureLevel level);
const char* RoleName(ScoreModel::VarRole role);

// The declared or model-given category texts of a field, in their order.
std::vector<std::string> CategoryTexts(const ScoreDictVar& var);

} // namespace quillon::host
