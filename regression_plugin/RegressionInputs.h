#pragma once
// The fields that a RegressionModel's tables read, in the order the tables
// first name them, and their values for one case. Case positions are bound
// on the first indexed case, so scoring looks no name up; a derived field is
// read from its transformation dictionary's latest computation.

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/records/ScoreCaseRecord.h"
#include "core_interface/transformations/TransformationDictionary.h"

#include <vector>

namespace MCQuillon_931 {

enum class InputState : unsigned char { Present, Missing, Invalid };

class RegressionInputs {
public:
    // The input of the field, entered when new: a categorical field is read
    // as its category code, a continuous one as its number.
    int Add(const ScoreDictVar* field);
    int GetCount() const { return static_cast<int>(fields_.size()); }
    const ScoreDictVar* GetField(int input) const { return fields_[input]; }
    bool IsCategorical(int input) const { return fields_[input]->IsCategorical(); }
    bool HasDerivedField() const;

    // MiningField@missingValueReplacement: the number, or the category
    // code, that stands for a missing value.
    void SetReplacement(int input, double number, int code);

    // Reads every input of the case. transformations computes the derived
    // fields (null when the record already holds them). validate false
    // skips the fields' declared missing-value and validity tests; an absent
    // value is missing whatever it says. substitute applies the
    // replacements. Returns the state of the case: Present when every input
    // is, else the first other state met (Invalid wins over Missing).
    InputState Read(const ScoreCaseRecord& record, const TransformationDictionary* transformations,
                    bool validate, bool substitute);

    double GetNumber(int input) const { return numbers_[input]; }
    int GetCode(int input) const { return codes_[input]; }
    InputState GetState(int input) const { return states_[input]; }

private:
    void bind(const ScoreCaseRecord& record);
    const ScoreValue* valueOf(int input, const ScoreCaseRecord& record, bool fromRecord) const;
    InputState store(int input, const ScoreValue* value, bool validate, bool substitute);
    // The replacement of a missing value, when substituting and there is one.
    InputState missingState(int input, bool substitute);
    InputState invalidState(int input, bool usable, bool substitute);

    std::vector<const ScoreDictVar*> fields_;
    std::vector<bool> hasReplacement_;
    std::vector<double> replacementNumbers_;
    std::vector<int> replacementCodes_;
    std::vector<int> positions_;
    bool bound_ = false;

    std::vector<double> numbers_;
    std::vector<int> codes_;
    std::vector<InputState> states_;
};

} // namespace MCQuillon_931
