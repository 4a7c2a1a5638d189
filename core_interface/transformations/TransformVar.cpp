/*
 * Computes a derived field for one case and keeps the outcome until the next computation.
 * GetTransformedValue has the plan compute the fields this one depends on and then calls Compute,
 * which evaluates the expression and converts the result into a slot of the field's own type. The
 * getters only report that state, so expressions that read this field need it computed first for
 * the same case.
 */
#include "core_interface/transformations/TransformVar.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <cmath>

namespace {

std::unique_ptr<ScoreValue> makeSlot(ScoreDictVar::VarType type) {
    switch (type) {
    case ScoreDictVar::VAR_NUMERIC:
        return std::make_unique<NumericValue>();
    case ScoreDictVar::VAR_STRING:
        return std::make_unique<StringValue>();
    case ScoreDictVar::VAR_DATETIME:
        return std::make_unique<DateTimeValue>();
    }
    // Reached only for a type outside the enumerators above.
    return std::make_unique<StringValue>();
}

// Writes result into slot, converting it to the slot's kind; false when it
// does not convert. The system-missing number is an absent value.
bool store(const ScoreValue& result, ScoreValue& slot) {
    if (result.GetType() != ScoreValue::VAL_STRING && result.IsSystemMissingValue())
        return false;
    // The same type is copied directly; other pairs go through text below, so the text "12" can
    // fill a numeric slot, while a text that SetValue rejects makes the store fail.
    if (result.GetType() == slot.GetType()) {
        if (slot.GetType() == ScoreValue::VAL_STRING)
            static_cast<StringValue&>(slot).SetString(result.GetString());
        else
            static_cast<NumericValue&>(slot).SetDoubleValue(result.GetDouble());
        return true;
    }
    return slot.SetValue(result.GetString());
}

// An infinity or NaN that invalidValueTreatment asIs let through is no
// value a model can score: the field is invalid rather than a prediction
// that is not a number.
bool isNonFiniteNumber(const ScoreValue& result) {
    return result.GetType() != ScoreValue::VAL_STRING && !std::isfinite(result.GetDouble());
}

} // namespace

// current is either null or the address of slot, and it is null whenever invalid is set. The plan
// is not owned.
struct TransformVar::Impl {
    std::unique_ptr<DerivedExpression> expression;
    std::unique_ptr<ScoreValue> slot;
    ScoreValue* current = nullptr;
    bool invalid = false;
    const DerivedEvaluationPlan* plan = nullptr;
    std::size_t position = 0;
};

TransformVar::TransformVar(std::string name, VarType type, MeasureLevel level,
                           DateTimeValue::DateTimeType dateTimeType)
    : ScoreDictVar(std::move(name), type, level, dateTimeType), impl_(std::make_unique<Impl>()) {
    SetDerived(true);
    impl_->slot = makeSlot(type);
}

TransformVar::TransformVar(const TransformVar& other)
    : ScoreDictVar(other), impl_(std::make_unique<Impl>()) {
    // The derived flag is what other code tests before it casts a ScoreDictVar to TransformVar
    // without a further check.
    SetDerived(true);
    impl_->slot = makeSlot(GetType());
    if (other.impl_->expression)
        impl_->expression = other.impl_->expression->Clone();
    // The copy takes over its place in the same plan but not the current value, so it has none
    // until it is computed.
    impl_->plan = other.impl_->plan;
    impl_->position = other.impl_->position;
}

TransformVar::~TransformVar() = default;

ScoreDictVar* TransformVar::Clone() const {
    return new TransformVar(*this);
}

ScoreValue* TransformVar::GetTransformedValue(const ScoreCaseRecord* record, const ScoreDictionary*,
                                              const ScoreDictionary*) const {
    if (impl_->plan != nullptr)
        impl_->plan->ComputeInputsOf(impl_->position, record);
    return Compute(record);
}

void TransformVar::SetExpression(std::unique_ptr<DerivedExpression> expression) {
    impl_->expression = std::move(expression);
}

const DerivedExpression* TransformVar::GetExpression() const {
    return impl_->expression.get();
}

void TransformVar::SetEvaluationPlan(const DerivedEvaluationPlan* plan, std::size_t position) {
    impl_->plan = plan;
    impl_->position = position;
}

ScoreValue* TransformVar::Compute(const ScoreCaseRecord* record) const {
    const ScoreValue* result = impl_->expression ? impl_->expression->Evaluate(record) : nullptr;
    // Both are reset for each case, so that a failed computation cannot leave the previous case's
    // value behind.
    impl_->current = nullptr;
    impl_->invalid = DerivedExpression::IsInvalid(result);
    if (result != nullptr && !impl_->invalid) {
        // A result that does not fit the field's dataType is invalid; the
        // system-missing number is a missing one.
        const bool absent =
            result->GetType() != ScoreValue::VAL_STRING && result->IsSystemMissingValue();
        // store returns false both for a system-missing number and for a failed conversion; absent
        // tells them apart, and only the conversion makes the field invalid.
        if (isNonFiniteNumber(*result))
            impl_->invalid = true;
        else if (store(*result, *impl_->slot))
            impl_->current = impl_->slot.get();
        else
            impl_->invalid = !absent;
    }
    return impl_->current;
}

ScoreValue* TransformVar::GetCurrentValue() const {
    return impl_->current;
}

bool TransformVar::IsCurrentInvalid() const {
    return impl_->invalid;
}
