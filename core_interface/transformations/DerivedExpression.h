#pragma once
// The expression of a DerivedField, computed once per case. Each PMML
// expression kind is its own class (FieldRefExpression,
// ConstantExpression, ApplyExpression, ...), built by ExpressionReader.
//
// An evaluation has three outcomes, as in PMML: a value, a missing value
// (null) and an invalid value (the address IsInvalid recognises), such as
// the quotient of a division by zero or a text where a number is needed.

#include "core_interface/records/ScoreCaseRecord.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/ScoreValue.h"

#include <memory>
#include <vector>

class DerivedExpression {
public:
    virtual ~DerivedExpression();

    // The value for the case, null when it is missing, or Invalid(). The
    // value belongs to the expression, the record or the field it reads,
    // and stays valid until the next evaluation. Derived fields that the
    // expression reads must have been computed for this case already.
    virtual const ScoreValue* Evaluate(const ScoreCaseRecord* record) const = 0;
    // Appends the fields whose values the expression reads.
    virtual void CollectInputs(std::vector<const ScoreDictVar*>& inputs) const = 0;
    virtual std::unique_ptr<DerivedExpression> Clone() const = 0;

    // The one address that stands for an invalid result; never to be read.
    static const ScoreValue* Invalid();
    static bool IsInvalid(const ScoreValue* value) { return value == Invalid(); }

protected:
    DerivedExpression() = default;
    DerivedExpression(const DerivedExpression&) = default;
    DerivedExpression& operator=(const DerivedExpression&) = default;
};
