#pragma once
// PMML Apply: a built-in function, "if", or a DefineFunction applied to
// argument expressions, with Apply's own missing and invalid handling:
// - mapMissingTo is the result when an argument is missing, for every
//   function that a missing argument makes missing (not the aggregates,
//   which leave missing arguments out, nor isMissing and isNotMissing);
// - defaultValue is the result when the function's result is missing;
// - invalidValueTreatment decides an invalid result (an invalid argument,
//   a division by zero, a domain error): returnInvalid passes it on as
//   invalid, asMissing makes it missing (so defaultValue applies), asIs
//   passes on the number computed (an infinity or NaN) where there is one.
// "if" evaluates its condition and then only the branch it chose; without
// an else branch a false condition gives a missing result.

#include "core_interface/functions/BuiltinFunction.h"
#include "core_interface/transformations/DerivedExpression.h"
#include "core_interface/transformations/ExpressionValue.h"
#include "core_interface/functions/UserFunction.h"

#include <memory>
#include <vector>

class ApplyExpression : public DerivedExpression {
public:
    enum class InvalidTreatment { ReturnInvalid, AsMissing, AsIs };

    struct Settings {
        // Taken over; either may be null.
        ScoreValue* mapMissingTo = nullptr;
        ScoreValue* defaultValue = nullptr;
        InvalidTreatment invalidTreatment = InvalidTreatment::ReturnInvalid;
    };

    // function must come from BuiltinFunction::Find and accept the number
    // of arguments.
    ApplyExpression(const BuiltinFunction* function,
                    std::vector<std::unique_ptr<DerivedExpression>> arguments, Settings settings);
    // PMML "if": two or three arguments.
    static std::unique_ptr<ApplyExpression>
    MakeIf(std::vector<std::unique_ptr<DerivedExpression>> arguments, Settings settings);
    // function (one argument per parameter) must outlive the expression.
    ApplyExpression(const UserFunction* function,
                    std::vector<std::unique_ptr<DerivedExpression>> arguments, Settings settings);
    ApplyExpression(const ApplyExpression& other);
    ~ApplyExpression() override;

    const ScoreValue* Evaluate(const ScoreCaseRecord* record) const override;
    void CollectInputs(std::vector<const ScoreDictVar*>& inputs) const override;
    std::unique_ptr<DerivedExpression> Clone() const override;

private:
    ApplyExpression(std::vector<std::unique_ptr<DerivedExpression>> arguments, Settings settings);

    FunctionOutcome computeBuiltin(const ScoreCaseRecord* record) const;
    FunctionOutcome computeIf(const ScoreCaseRecord* record) const;
    FunctionOutcome computeUserFunction(const ScoreCaseRecord* record) const;
    // Evaluates every argument into values_; Invalid when one is invalid,
    // Missing when one is missing, else Value.
    FunctionOutcome evaluateArguments(const ScoreCaseRecord* record) const;
    // mapMissingTo as the result, else Missing.
    FunctionOutcome missingArgument() const;
    const ScoreValue* finish(FunctionOutcome outcome) const;

    const BuiltinFunction* builtin_ = nullptr;
    const UserFunction* user_ = nullptr;
    bool isIf_ = false;
    std::vector<std::unique_ptr<DerivedExpression>> arguments_;
    std::unique_ptr<ScoreValue> mapMissingTo_;
    std::unique_ptr<ScoreValue> defaultValue_;
    InvalidTreatment invalidTreatment_;
    mutable std::vector<const ScoreValue*> values_;
    // Copies of a user function's arguments, which the body reads.
    mutable std::vector<ExpressionValue> copies_;
    mutable ExpressionValue result_;
};
