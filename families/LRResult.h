#pragma once
// The result of a linear, general linear or generalized linear model with a
// continuous target: the prediction, its standard error and a 95% interval.

#include "core_interface/records/ScoreRegResult.h"
#include "families/OwnedPrediction.h"
#include "math/MCMV.h"

class ScoreDictVar;
class ScoreValue;

namespace MCQuillon_931 {

class LRResult : public ScoreRegResult {
public:
    static constexpr int kResultType = 5;

    explicit LRResult(const ScoreDictVar* target);
    LRResult(const LRResult& other);
    LRResult& operator=(const LRResult& other);
    ~LRResult() override;

    void SetPrediction(ScoreValue* prediction) override;
    ScoreValue* GetPrediction() const override;
    const ScoreDictVar* GetTarget() const override;
    // A linear result carries no confidence: setting one does nothing.
    void SetConfidence(double confidence) override;
    double GetConfidence() const override;
    ResultType GetScoreResultType() const override;
    void SetStdDev(double stdDev) override;
    double GetStdDev() const override;

    // Inline on purpose: a host that loads the plug-in at run time reads
    // them without linking against it.
    double GetCIBottom() const { return ciBottom_; }
    void SetCIBottom(double bottom) { ciBottom_ = bottom; }
    double GetCITop() const { return ciTop_; }
    void SetCITop(double top) { ciTop_ = top; }

private:
    OwnedPrediction prediction_;
    double stdDev_ = -1.0;
    double ciBottom_ = MCCommon_931::MCMV::Missing();
    double ciTop_ = MCCommon_931::MCMV::Missing();
};

} // namespace MCQuillon_931
