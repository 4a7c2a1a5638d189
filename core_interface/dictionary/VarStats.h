#pragma once
// The statistics a reader fills from a MiningField (missingValueReplacement,
// lowValue, highValue) and the host's fallback value.

#include "core_interface/dictionary/ScoreVarStats.h"

#include <memory>

class VarStats : public ScoreVarStats {
public:
    VarStats();
    VarStats(const VarStats& other);
    VarStats& operator=(const VarStats& other);
    ~VarStats() override;

    // Keeps its own copy; the caller keeps the value it passed. Null clears.
    void SetMissingReplacement(const ScoreValue* value);
    void SetFallbackValue(double value) { fallback_ = value; }
    void SetLowValue(double value) { low_ = value; }
    void SetHighValue(double value) { high_ = value; }

    const ScoreValue* GetMissingReplacement() const override { return replacement_.get(); }
    double GetFallbackValue() const override { return fallback_; }
    double GetLowValue() const override { return low_; }
    double GetHighValue() const override { return high_; }
    ScoreVarStats* Clone() const override { return new VarStats(*this); }

private:
    std::unique_ptr<ScoreValue> replacement_;
    double fallback_;
    double low_;
    double high_;
};
