#pragma once
// Statistics of a field that scoring uses: the replacement for a missing
// value, the fallback when there is none, and the low and high bounds of
// outlier treatment.

#include "core_interface/values/ScoreValue.h"

class ScoreVarStats {
public:
    virtual ~ScoreVarStats();
    // The replacement value, or null when none was given.
    virtual const ScoreValue* GetMissingReplacement() const = 0;
    // The system-missing value unless the host set another.
    virtual double GetFallbackValue() const = 0;
    // The bounds; the system-missing value where none was given.
    virtual double GetLowValue() const = 0;
    virtual double GetHighValue() const = 0;
    virtual ScoreVarStats* Clone() const = 0;

protected:
    ScoreVarStats() = default;
    ScoreVarStats(const ScoreVarStats&) = default;
    ScoreVarStats& operator=(const ScoreVarStats&) = default;
};
