#pragma once
// The result of scoring one case. A result owns its prediction:
// SetPrediction deletes the previous one.

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/ScoreValue.h"

class ScoreResult {
public:
    // Result class codes, as GetScoreResultType reports them.
    // RT_REGTABLE and RT_REGTABLE_CLS are the regression-table plug-in's
    // continuous and categorical results.
    enum ResultType {
        RT_MLR = 3,
        RT_CLR = 4,
        RT_LR = 5,
        RT_COXREG = 17,
        RT_REGTABLE = 30,
        RT_REGTABLE_CLS = 31
    };

    virtual ~ScoreResult();
    // Takes ownership of value and deletes the previous prediction.
    virtual void SetPrediction(ScoreValue* value) = 0;
    // The prediction, or null.
    virtual ScoreValue* GetPrediction() const = 0;
    virtual const ScoreDictVar* GetTarget() const = 0;
    virtual void SetConfidence(double confidence) = 0;
    virtual double GetConfidence() const = 0;
    virtual ResultType GetScoreResultType() const = 0;

protected:
    ScoreResult() = default;
    ScoreResult(const ScoreResult&) = default;
    ScoreResult& operator=(const ScoreResult&) = default;
};
