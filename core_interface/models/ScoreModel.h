#pragma once
// The interface of every model object a translator returns. The virtual
// slots keep this order; hosts and plug-ins rely on it.

#include "core_interface/records/MCStatus.h"
#include "core_interface/records/ScoreCaseRecord.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/dictionary/ScoreDictionary.h"
#include "core_interface/records/ScoreResult.h"
#include "core_interface/models/ScoreVersionInfo.h"

#include <ostream>
#include <string>

class TransformationDictionary;

class ScoreModel {
public:
    // The model class, as GetModelType reports it. The ordinal models (both
    // classes) share 7; the two Cox variants are 26 and 27.
    enum ModelType : int {
        MT_UNKNOWN = 0,
        MT_MLR = 1,
        MT_CLR = 2,
        MT_LR = 3,
        MT_BLR = 4,
        MT_GLR = 5,
        MT_GZLR = 6,
        MT_ORDINAL = 7,
        MT_COXREG = 26,
        MT_CSCOXREG = 27,
        // A PMML RegressionModel (the regression-table plug-in), regression
        // or classification.
        MT_REGTABLE = 30
    };
    // The role a model gives a field. Any int may be stored.
    enum VarRole : int {
        ROLE_NONE = 0,
        ROLE_TARGET = 1,
        ROLE_PREDICTOR = 2,
        ROLE_FACTOR = 3,
        ROLE_COVARIATE = 4,
        ROLE_TIME = 5,
        ROLE_STRATUM = 6,
        ROLE_SUBJECT = 7,
        ROLE_TRIALS = 8,
        ROLE_OFFSET = 9
    };
    // What scoring does with a missing predictor value; any other value
    // ignores missing values.
    enum MVPolicy : int {
        MV_SUBSTITUTE = 0,         // substitute, else as MV_MISSING_PREDICTION
        MV_MISSING_PREDICTION = 1, // missing prediction and status 90029
        MV_STATUS_ONLY = 2,        // status 90029 only
        MV_IGNORE = 3
    };

    virtual ~ScoreModel(); // 0
    // The model takes ownership of the dictionaries and the version record.
    virtual void SetScoreDictionary(ScoreDictionary* dictionary) = 0;               // 1
    virtual void SetTransformationScoreDictionary(TransformationDictionary* d) = 0; // 2
    virtual void SetResultScoreDictionary(ScoreDictionary* dictionary) = 0;         // 3
    virtual bool SetVarRole(const std::string& name, VarRole role) = 0;             // 4
    virtual bool SetVarRole(const ScoreDictVar* var, VarRole role) = 0;             // 5
    virtual void SetMissingValuePolicy(MVPolicy policy) = 0;                        // 6
    virtual void SetVersionInfo(ScoreVersionInfo* version) = 0;                     // 7
    virtual void SetPredictionOnly(bool predictionOnly) = 0;                        // 8
    virtual VarRole GetVarRole(const std::string& name) const = 0;                  // 9
    virtual VarRole GetVarRole(const ScoreDictVar* var) const = 0;                  // 10
    virtual const ScoreVersionInfo* GetVersionInfo() const = 0;                     // 11
    // A new dictionary owned by the caller.
    virtual ScoreDictionary* GetVarsOfRole(VarRole role) const = 0;            // 12
    virtual const ScoreDictVar* GetTargetVar() const = 0;                      // 13
    virtual ScoreDictionary* GetDictionary() const = 0;                        // 14
    virtual TransformationDictionary* GetTransformationDictionary() const = 0; // 15
    virtual ScoreDictionary* GetResultDictionary() const = 0;                  // 16
    // Scores one case. result may come in null or holding an earlier
    // result; on return it holds this case's result, owned by the caller.
    // Never throws for a bad case.
    virtual MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                                       bool derivedInRecord) = 0; // 17
    virtual MVPolicy GetMissingValuePolicy() const = 0;           // 18
    virtual ModelType GetModelType() const = 0;                   // 19
    virtual bool GetPredictionOnly() const = 0;                   // 20
    virtual void Display(std::ostream& out) const = 0;            // 21
    // takeOwnership false leaves the dictionary with the caller.
    virtual void SetScoreDictionary(ScoreDictionary* dictionary, bool takeOwnership) = 0; // 22
    virtual void SetTransformationScoreDictionary(TransformationDictionary* d,
                                                  bool takeOwnership) = 0; // 23
    virtual bool Setup() = 0;                                              // 24

protected:
    ScoreModel() = default;
    ScoreModel(const ScoreModel&) = delete;
    ScoreModel& operator=(const ScoreModel&) = delete;
};
