#pragma once
// The derived fields (TransformVar) of a TransformationDictionary or
// LocalTransformations element, and the reusable record that holds their
// values for one case.

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/records/ScoreCaseRecord.h"
#include "core_interface/functions/UserFunction.h"

#include <memory>

class TransformationDictionary : public BaseDictionary {
public:
    TransformationDictionary();
    ~TransformationDictionary() override;

    // Orders the derived fields so that each is computed after the derived
    // fields it reads. Throws QLException 260414 naming a field that
    // depends on itself. Called once, after every field has its expression.
    void PrepareEvaluation();
    // Prepares the derived record: one slot per derived field, in entry
    // order, and gives each field its slot as case position; orders the
    // fields as PrepareEvaluation does. Called once, after every field has
    // been entered.
    void SetUpDerivedCaseRecord();
    // Computes every derived field for the case from record (by name) and
    // the data dictionary. The record returned belongs to this dictionary
    // and is overwritten by the next call; a field that cannot be computed
    // is absent in it. Null before SetUpDerivedCaseRecord.
    const ScoreCaseRecord* GetValuesForDerivedVars(const ScoreCaseRecord* record,
                                                   const ScoreDictionary* dataDictionary) const;

    // The DefineFunctions that the derived fields' expressions apply; the
    // dictionary keeps them as long as it lives.
    void AdoptFunctions(UserFunctions functions);
    const UserFunctions& GetFunctions() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
