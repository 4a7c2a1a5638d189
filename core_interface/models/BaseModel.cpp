/*
 * Keeps a model's dictionaries, field roles and version record. Each dictionary setter stores a
 * plain pointer for its getter and settles ownership separately through keep, whose list only
 * grows until the model is destroyed. Roles sit in a map keyed by field name, so the overloads
 * taking a field reduce to those taking a name.
 */
#include "core_interface/models/BaseModel.h"

#include <algorithm>

BaseModel::~BaseModel() = default;

void BaseModel::SetScoreDictionary(ScoreDictionary* dictionary) {
    SetScoreDictionary(dictionary, true);
}

void BaseModel::SetScoreDictionary(ScoreDictionary* dictionary, bool takeOwnership) {
    dictionary_ = dictionary;
    keep(dictionary, takeOwnership);
}

void BaseModel::SetTransformationScoreDictionary(TransformationDictionary* d) {
    SetTransformationScoreDictionary(d, true);
}

void BaseModel::SetTransformationScoreDictionary(TransformationDictionary* d, bool takeOwnership) {
    transformations_ = d;
    keep(d, takeOwnership);
}

void BaseModel::SetResultScoreDictionary(ScoreDictionary* dictionary) {
    resultDictionary_ = dictionary;
    keep(dictionary, true);
}

void BaseModel::keep(ScoreDictionary* dictionary, bool takeOwnership) {
    // Passing false does not give back a dictionary that an earlier call took over; it stays in
    // the list.
    if (!takeOwnership || dictionary == nullptr)
        return;
    // Handing the same dictionary over twice must not make two owners.
    const bool owned = std::any_of(
        ownedDictionaries_.begin(), ownedDictionaries_.end(),
        [dictionary](const std::unique_ptr<ScoreDictionary>& d) { return d.get() == dictionary; });
    // The setters share this list, so one object used as both score and result dictionary still
    // gets a single owner.
    if (!owned)
        ownedDictionaries_.emplace_back(dictionary);
}

bool BaseModel::SetVarRole(const std::string& name, VarRole role) {
    if (name.empty())
        return false;
    // A second call for the same name replaces the role.
    roles_[name] = role;
    return true;
}

bool BaseModel::SetVarRole(const ScoreDictVar* var, VarRole role) {
    return var != nullptr && SetVarRole(var->GetName(), role);
}

void BaseModel::SetVersionInfo(ScoreVersionInfo* version) {
    // Resetting to the pointer already held would delete the record and leave version_ dangling.
    if (version != version_.get())
        version_.reset(version);
}

ScoreModel::VarRole BaseModel::GetVarRole(const std::string& name) const {
    const auto found = roles_.find(name);
    return found == roles_.end() ? ROLE_NONE : found->second;
}

ScoreModel::VarRole BaseModel::GetVarRole(const ScoreDictVar* var) const {
    return var == nullptr ? ROLE_NONE : GetVarRole(var->GetName());
}

BaseModel::FUNCNAME_TYPE BaseModel::MiningFunctionFromString(const std::string& text) {
    static const struct {
        const char* text;
        FUNCNAME_TYPE function;
    } kFunctions[] = {
        {"classification", FUNC_CLASSIFICATION},
        {"regression", FUNC_REGRESSION},
        {"associationRules", FUNC_ASSOCIATION_RULES},
        {"clustering", FUNC_CLUSTERING},
        {"sequences", FUNC_SEQUENCES},
        {"timeSeries", FUNC_TIME_SERIES},
        {"mixed", FUNC_MIXED},
    };
    // The match is exact and case-sensitive: "Regression" gives FUNC_UNKNOWN.
    for (const auto& entry : kFunctions)
        if (text == entry.text)
            return entry.function;
    return FUNC_UNKNOWN;
}
