#pragma once
// A result with a standard deviation of the prediction.

#include "core_interface/records/ScoreResult.h"

class ScoreRegResult : public ScoreResult {
public:
    ~ScoreRegResult() override;
    virtual void SetStdDev(double stdDev) = 0;
    virtual double GetStdDev() const = 0;

protected:
    ScoreRegResult() = default;
    ScoreRegResult(const ScoreRegResult&) = default;
    ScoreRegResult& operator=(const ScoreRegResult&) = default;
};
