#pragma once
// A derived field: a DerivedField of the document, computed from other
// fields of the case by its expression.
//
// The fields an expression refers to are bound when the document is read,
// so GetTransformedValue needs no look-up: the dictionaries it is given are
// the ones the field was read against. A field computes the derived fields
// it depends on first, as its TransformationDictionary's plan says
// (SetEvaluationPlan); a copy keeps reading the fields of the original's
// dictionaries.

#include "core_interface/transformations/DerivedEvaluationPlan.h"
#include "core_interface/transformations/DerivedExpression.h"
#include "core_interface/records/ScoreCaseRecord.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/dictionary/ScoreDictionary.h"

#include <memory>
#include <string>
#include <vector>

class TransformVar : public ScoreDictVar {
public:
    TransformVar(std::string name, VarType type, MeasureLevel level,
                 DateTimeValue::DateTimeType dateTimeType = DateTimeValue::DT_NONE);
    TransformVar(const TransformVar& other);
    ~TransformVar() override;

    ScoreDictVar* Clone() const override;

    // The field's value for the case, read from record by name and through
    // the two dictionaries (fields it refers to may themselves be derived).
    // The value belongs to this field and is overwritten by the next call;
    // null when it cannot be computed.
    ScoreValue* GetTransformedValue(const ScoreCaseRecord* record,
                                    const ScoreDictionary* dataDictionary,
                                    const ScoreDictionary* transformations) const;

    void SetExpression(std::unique_ptr<DerivedExpression> expression);
    const DerivedExpression* GetExpression() const;
    // The field's place in the plan, which computes the derived fields it
    // depends on before it; the plan must outlive the field.
    void SetEvaluationPlan(const DerivedEvaluationPlan* plan, std::size_t position);
    // Computes the value from the expression alone, the derived fields it
    // reads being computed already; null when missing or invalid. The
    // models see an invalid value as a missing one (IsCurrentInvalid tells
    // them apart), so it never scores as a valid number. An infinite or
    // NaN number is invalid too.
    ScoreValue* Compute(const ScoreCaseRecord* record) const;
    // The value of the latest computation, or null.
    ScoreValue* GetCurrentValue() const;
    // Whether the latest computation gave an invalid value.
    bool IsCurrentInvalid() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
