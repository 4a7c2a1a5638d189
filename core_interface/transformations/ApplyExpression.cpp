/*
 * Evaluates one function application per case in two stages. A compute method picked by the kind
 * of function works out the value into result_ and reports an outcome, and finish turns that
 * outcome into the pointer handed to the caller, applying the invalid treatment first and the
 * default value second. The scratch members values_, copies_ and result_ are mutable and reused
 * from case to case, so an expression serves one evaluation at a time, and a returned pointer into
 * result_ holds only until the next one.
 */
#include "core_interface/transformations/ApplyExpression.h"

#include "core_interface/values/BooleanValue.h"

namespace {

// Gives each copied expression its own constant, since a unique_ptr cannot be shared; null stays
// null.
std::unique_ptr<ScoreValue> cloneOf(const std::unique_ptr<ScoreValue>& value) {
    return std::unique_ptr<ScoreValue>(value ? value->Clone() : nullptr);
}

} // namespace

// Shared by the public constructors and MakeIf. values_ is sized here once, from arguments_ after
// the move, so evaluation never has to grow it.
ApplyExpression::ApplyExpression(std::vector<std::unique_ptr<DerivedExpression>> arguments,
                                 Settings settings)
    : arguments_(std::move(arguments)), mapMissingTo_(settings.mapMissingTo),
      defaultValue_(settings.defaultValue), invalidTreatment_(settings.invalidTreatment),
      values_(arguments_.size(), nullptr) {}

ApplyExpression::ApplyExpression(const BuiltinFunction* function,
                                 std::vector<std::unique_ptr<DerivedExpression>> arguments,
                                 Settings settings)
    : ApplyExpression(std::move(arguments), settings) {
    builtin_ = function;
}

std::unique_ptr<ApplyExpression>
ApplyExpression::MakeIf(std::vector<std::unique_ptr<DerivedExpression>> arguments,
                        Settings settings) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<ApplyExpression> expression(
        new ApplyExpression(std::move(arguments), settings));
    expression->isIf_ = true;
    return expression;
}

ApplyExpression::ApplyExpression(const UserFunction* function,
                                 std::vector<std::unique_ptr<DerivedExpression>> arguments,
                                 Settings settings)
    : ApplyExpression(std::move(arguments), settings) {
    user_ = function;
    // One copy slot per argument, sized up front because values_ will point into these slots
    // during a call.
    copies_.resize(arguments_.size());
}

// Arguments and constants are cloned deeply, while builtin_ and user_ are shared pointers to
// functions this class does not own. The scratch vectors get only their sizes, because the other
// object's pointers refer to its own arguments.
ApplyExpression::ApplyExpression(const ApplyExpression& other)
    : DerivedExpression(other), builtin_(other.builtin_), user_(other.user_), isIf_(other.isIf_),
      mapMissingTo_(cloneOf(other.mapMissingTo_)), defaultValue_(cloneOf(other.defaultValue_)),
      invalidTreatment_(other.invalidTreatment_), values_(other.values_.size(), nullptr),
      copies_(other.copies_.size()) {
    arguments_.reserve(other.arguments_.size());
    for (const auto& argument : other.arguments_)
        arguments_.push_back(argument->Clone());
}

ApplyExpression::~ApplyExpression() = default;

const ScoreValue* ApplyExpression::Evaluate(const ScoreCaseRecord* record) const {
    // Must come first: under AsIs, finish takes a non-empty result_ as the number computed for
    // this case, so a leftover would pass for the current result.
    result_.Clear();
    if (isIf_)
        return finish(computeIf(record));
    if (user_ != nullptr)
        return finish(computeUserFunction(record));
    return finish(computeBuiltin(record));
}

FunctionOutcome ApplyExpression::evaluateArguments(const ScoreCaseRecord* record) const {
    FunctionOutcome outcome = FunctionOutcome::Value;
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
        // A missing argument does not end the loop, because a later invalid one outranks it:
        // (missing, invalid) gives Invalid. After the early return the later entries of values_
        // are still those of an earlier evaluation, so callers must not read values_ on Invalid.
        values_[i] = arguments_[i]->Evaluate(record);
        if (IsInvalid(values_[i]))
            return FunctionOutcome::Invalid;
        if (values_[i] == nullptr)
            outcome = FunctionOutcome::Missing;
    }
    return outcome;
}

FunctionOutcome ApplyExpression::computeBuiltin(const ScoreCaseRecord* record) const {
    const FunctionOutcome arguments = evaluateArguments(record);
    if (arguments == FunctionOutcome::Invalid)
        return arguments;
    // Functions that do not propagate missing inputs go on to the body, which then finds null
    // entries in values_.
    if (arguments == FunctionOutcome::Missing &&
        builtin_->missingInputs == BuiltinFunction::MissingInputs::Propagate) {
        return missingArgument();
    }
    return builtin_->body(values_, result_);
}

FunctionOutcome ApplyExpression::computeIf(const ScoreCaseRecord* record) const {
    const ScoreValue* condition = arguments_[0]->Evaluate(record);
    if (IsInvalid(condition))
        return FunctionOutcome::Invalid;
    // mapMissingTo answers only for a missing condition; a missing branch value further down goes
    // to defaultValue instead.
    if (condition == nullptr) {
        return missingArgument();
    }
    bool truth = false;
    if (!BooleanValue::TruthOf(*condition, truth))
        return FunctionOutcome::Invalid;
    // Argument 1 is the then branch and 2 the else branch. With two arguments and a false
    // condition, branch is 2 and 2 >= 2, so the outcome is Missing and finish may still supply
    // defaultValue.
    const std::size_t branch = truth ? 1 : 2;
    if (branch >= arguments_.size())
        return FunctionOutcome::Missing;
    const ScoreValue* chosen = arguments_[branch]->Evaluate(record);
    if (IsInvalid(chosen))
        return FunctionOutcome::Invalid;
    if (chosen == nullptr)
        return FunctionOutcome::Missing;
    result_.CopyOf(*chosen);
    return FunctionOutcome::Value;
}

FunctionOutcome ApplyExpression::computeUserFunction(const ScoreCaseRecord* record) const {
    const FunctionOutcome arguments = evaluateArguments(record);
    if (arguments == FunctionOutcome::Invalid)
        return arguments;
    // Without mapMissingTo the body is called all the same and receives null for each missing
    // argument.
    if (arguments == FunctionOutcome::Missing && mapMissingTo_)
        return missingArgument();
    // The body may call the function of another argument's expression,
    // so the arguments are copied before the call.
    for (std::size_t i = 0; i < values_.size(); ++i) {
        // Redirects the entry to this expression's own copy, so a nested call that overwrites the
        // original value cannot change an argument already evaluated.
        if (values_[i] != nullptr)
            values_[i] = copies_[i].CopyOf(*values_[i]);
    }
    const ScoreValue* value = user_->Call(values_);
    if (IsInvalid(value))
        return FunctionOutcome::Invalid;
    if (value == nullptr)
        return FunctionOutcome::Missing;
    // Copied at once, since the value belongs to the function's body and another call may
    // overwrite it.
    result_.CopyOf(*value);
    return FunctionOutcome::Value;
}

FunctionOutcome ApplyExpression::missingArgument() const {
    if (!mapMissingTo_)
        return FunctionOutcome::Missing;
    // Reported as an ordinary Value, so finish does not replace it with defaultValue.
    result_.CopyOf(*mapMissingTo_);
    return FunctionOutcome::Value;
}

const ScoreValue* ApplyExpression::finish(FunctionOutcome outcome) const {
    if (outcome == FunctionOutcome::Invalid) {
        switch (invalidTreatment_) {
        case InvalidTreatment::ReturnInvalid:
            return Invalid();
        case InvalidTreatment::AsIs:
            // An invalid argument or condition leaves result_ empty, so there is no number to pass
            // on and the result stays invalid even under AsIs.
            return result_.Get() != nullptr ? result_.Get() : Invalid();
        case InvalidTreatment::AsMissing:
            // Falls through to the missing test below, which is how an invalid result comes to
            // yield defaultValue.
            outcome = FunctionOutcome::Missing;
            break;
        }
    }
    if (outcome == FunctionOutcome::Missing)
        return defaultValue_ ? defaultValue_.get() : nullptr;
    return result_.Get();
}

void ApplyExpression::CollectInputs(std::vector<const ScoreDictVar*>& inputs) const {
    for (const auto& argument : arguments_)
        argument->CollectInputs(inputs);
}

std::unique_ptr<DerivedExpression> ApplyExpression::Clone() const {
    return std::make_unique<ApplyExpression>(*this);
}
