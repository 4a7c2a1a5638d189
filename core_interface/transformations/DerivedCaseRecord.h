#pragma once
// The record of a TransformationDictionary's derived values for one case:
// one slot per derived field, in entry order, pointing at the value the
// field computed (null when missing). It owns no value and allocates
// nothing per case.

#include "core_interface/records/ScoreCaseRecord.h"

#include <string>
#include <unordered_map>
#include <vector>

class TransformVar;

class DerivedCaseRecord : public ScoreCaseRecord {
public:
    // The fields must outlive the record.
    explicit DerivedCaseRecord(std::vector<const TransformVar*> fields);

    // Takes each field's latest value.
    void Refresh();

    bool IsIndexed() const override { return true; }
    int GetIndex(const std::string& name) const override;
    ScoreValue* GetValue(int index) const override;
    ScoreValue* GetValue(const std::string& name) const override;
    const std::vector<ScoreValue*>& GetValues() const override { return values_; }

private:
    std::vector<const TransformVar*> fields_;
    std::vector<ScoreValue*> values_;
    std::unordered_map<std::string, int> byName_;
};
