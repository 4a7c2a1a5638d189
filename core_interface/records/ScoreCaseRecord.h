#pragma once
// One case handed to a model: the values of its fields, by position or by
// name. A value may be absent (null). The values stay owned by the record;
// scoring may write a substitute into a numeric value it reads.

#include "core_interface/values/ScoreValue.h"

#include <string>
#include <vector>

class ScoreCaseRecord {
public:
    virtual ~ScoreCaseRecord();

    // True when positions are stable from case to case, so that a model may
    // bind its fields to positions once (GetIndex) and then read GetValues.
    virtual bool IsIndexed() const = 0;
    // The position of the named field, or -1.
    virtual int GetIndex(const std::string& name) const = 0;
    // The value at a position, or null when absent or out of range.
    virtual ScoreValue* GetValue(int index) const = 0;
    // The value of the named field, or null.
    virtual ScoreValue* GetValue(const std::string& name) const = 0;
    // One entry per position; null entries are absent values.
    virtual const std::vector<ScoreValue*>& GetValues() const = 0;

protected:
    ScoreCaseRecord() = default;
    ScoreCaseRecord(const ScoreCaseRecord&) = default;
    ScoreCaseRecord& operator=(const ScoreCaseRecord&) = default;
};
