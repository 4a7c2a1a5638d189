#pragma once
// PMML FieldRef: the value of another field of the case, a data field or a
// derived field, with mapMissingTo standing in for a missing one. An
// invalid derived field stays invalid.

#include "core_interface/transformations/DerivedExpression.h"

#include <memory>

class FieldRefExpression : public DerivedExpression {
public:
    // field must outlive the expression; mapMissingTo (taken over) may be
    // null.
    FieldRefExpression(const ScoreDictVar* field, ScoreValue* mapMissingTo);
    FieldRefExpression(const FieldRefExpression& other);

    const ScoreValue* Evaluate(const ScoreCaseRecord* record) const override;
    void CollectInputs(std::vector<const ScoreDictVar*>& inputs) const override;
    std::unique_ptr<DerivedExpression> Clone() const override;

    const ScoreDictVar* GetField() const { return field_; }

private:
    const ScoreValue* readField(const ScoreCaseRecord* record) const;

    const ScoreDictVar* field_;
    std::unique_ptr<ScoreValue> mapMissingTo_;
};
