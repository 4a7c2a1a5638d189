#pragma once
// The result of a Cox regression for one case: the survival probability at
// the case's time as the prediction, the case's cumulative hazard beside
// it, and the status values that mean the event (the dead string).

#include "core_interface/values/NumericValue.h"
#include "core_interface/records/ScoreResult.h"

#include <memory>
#include <string>

class ScoreDictVar;
class ScoreValue;

namespace MCQuillon_931 {

class CoxRegResult : public ScoreResult {
public:
    explicit CoxRegResult(const ScoreDictVar* target);
    CoxRegResult(const CoxRegResult& other);
    // Takes the target and the prediction only; the dead string and the
    // cumulative hazard stay as they are.
    CoxRegResult& operator=(const CoxRegResult& other);
    ~CoxRegResult() override;

    void SetPrediction(ScoreValue* prediction) override;
    ScoreValue* GetPrediction() const override;
    const ScoreDictVar* GetTarget() const override;
    // A Cox result carries no confidence: setting one does nothing.
    void SetConfidence(double confidence) override;
    double GetConfidence() const override;
    ResultType GetScoreResultType() const override;

    // Inline on purpose: a host that loads the plug-in at run time reads
    // them without linking against it.
    const std::string& GetDeadString() const { return deadString_; }
    void SetDeadString(const std::string& deadString) { deadString_ = deadString; }
    double GetCumHazardValue() const { return cumHazard_; }
    void SetCumHazardValue(double cumHazard) { cumHazard_ = cumHazard; }

private:
    const ScoreDictVar* target_;
    std::unique_ptr<ScoreValue> prediction_;
    std::string deadString_;
    double cumHazard_ = NumericValue::GetSysmisValue();
};

} // namespace MCQuillon_931
