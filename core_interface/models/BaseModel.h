#pragma once
// The common state of a model: its dictionaries, the role of each field,
// the missing-value policy, the version record, the algorithm name and the
// mining function.
//
// Ownership: dictionaries handed over with ownership are kept until the
// model is destroyed, also when a later call replaces them, because fields
// of an earlier dictionary may still be referred to. A new version record
// replaces (and deletes) the previous one.
// Roles are kept by field name; a field without a role has ROLE_NONE.

#include "core_interface/models/ScoreModel.h"
#include "core_interface/transformations/TransformationDictionary.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class BaseModel : public ScoreModel {
public:
    // The PMML functionName of the model element.
    enum FUNCNAME_TYPE : int {
        FUNC_UNKNOWN = 0,
        FUNC_CLASSIFICATION = 1,
        FUNC_REGRESSION = 2,
        FUNC_ASSOCIATION_RULES = 3,
        FUNC_CLUSTERING = 4, // the one mining function that needs no target
        FUNC_SEQUENCES = 5,
        FUNC_TIME_SERIES = 6,
        FUNC_MIXED = 7
    };

    ~BaseModel() override;

    void SetScoreDictionary(ScoreDictionary* dictionary) override;
    void SetTransformationScoreDictionary(TransformationDictionary* d) override;
    void SetResultScoreDictionary(ScoreDictionary* dictionary) override;
    // False for an empty name or a null field; otherwise stores the role.
    bool SetVarRole(const std::string& name, VarRole role) override;
    bool SetVarRole(const ScoreDictVar* var, VarRole role) override;
    void SetMissingValuePolicy(MVPolicy policy) override { policy_ = policy; }
    void SetVersionInfo(ScoreVersionInfo* version) override;
    VarRole GetVarRole(const std::string& name) const override;
    VarRole GetVarRole(const ScoreDictVar* var) const override;
    const ScoreVersionInfo* GetVersionInfo() const override { return version_.get(); }
    ScoreDictionary* GetDictionary() const override { return dictionary_; }
    TransformationDictionary* GetTransformationDictionary() const override {
        return transformations_;
    }
    ScoreDictionary* GetResultDictionary() const override { return resultDictionary_; }
    MVPolicy GetMissingValuePolicy() const override { return policy_; }
    void SetScoreDictionary(ScoreDictionary* dictionary, bool takeOwnership) override;
    void SetTransformationScoreDictionary(TransformationDictionary* d, bool takeOwnership) override;

    void SetAlgorithmName(const std::string& name) { algorithmName_ = name; }
    const std::string& GetAlgorithmName() const { return algorithmName_; }
    // The enumerator of a functionName text; FUNC_UNKNOWN for an empty or
    // unknown text.
    static FUNCNAME_TYPE MiningFunctionFromString(const std::string& text);
    void SetMiningFunction(FUNCNAME_TYPE function) { miningFunction_ = function; }
    FUNCNAME_TYPE GetMiningFunction() const { return miningFunction_; }

protected:
    BaseModel() = default;

private:
    void keep(ScoreDictionary* dictionary, bool takeOwnership);

    ScoreDictionary* dictionary_ = nullptr;
    TransformationDictionary* transformations_ = nullptr;
    ScoreDictionary* resultDictionary_ = nullptr;
    std::unique_ptr<ScoreVersionInfo> version_;
    std::vector<std::unique_ptr<ScoreDictionary>> ownedDictionaries_;
    std::unordered_map<std::string, VarRole> roles_;
    MVPolicy policy_ = MV_SUBSTITUTE;
    std::string algorithmName_;
    FUNCNAME_TYPE miningFunction_ = FUNC_UNKNOWN;
};
