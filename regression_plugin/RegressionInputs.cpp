/*
 * Collects the fields that the model's tables use and turns each case into numbers, category codes
 * and states. Fields and replacements are entered first; reading a case then computes derived
 * fields, finds each value, and applies the missing and invalid rules. Parallel vectors share the
 * input's index. The values of the last case stay in the object, so one object serves one case at
 * a time.
 */
#include "regression_plugin/RegressionInputs.h"

#include "core_interface/transformations/TransformVar.h"

#include <algorithm>
#include <cmath>

namespace MCQuillon_931 {

// Fields are told apart by pointer, not by name: adding the same pointer again returns its first
// index. Add all fields before the first Read, because positions_ gets its size only when bind
// runs.
int RegressionInputs::Add(const ScoreDictVar* field) {
    const auto found = std::find(fields_.begin(), fields_.end(), field);
    if (found != fields_.end())
        return static_cast<int>(found - fields_.begin());
    fields_.push_back(field);
    hasReplacement_.push_back(false);
    replacementNumbers_.push_back(0.0);
    // Code -1 stands for no category, and missingState hands it out when no replacement was set.
    replacementCodes_.push_back(-1);
    numbers_.push_back(0.0);
    codes_.push_back(-1);
    states_.push_back(InputState::Missing);
    return GetCount() - 1;
}

bool RegressionInputs::HasDerivedField() const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [](const ScoreDictVar* field) { return field->IsDerived(); });
}

void RegressionInputs::SetReplacement(int input, double number, int code) {
    hasReplacement_[input] = true;
    replacementNumbers_[input] = number;
    replacementCodes_[input] = code;
}

// Runs once, on the first record read. If that record is indexed, later indexed lookups use its
// positions, so later records must share its layout; if not, every position stays -1 and values
// are read by name from then on.
void RegressionInputs::bind(const ScoreCaseRecord& record) {
    positions_.assign(fields_.size(), -1);
    if (record.IsIndexed())
        for (std::size_t i = 0; i < fields_.size(); ++i)
            positions_[i] = record.GetIndex(fields_[i]->GetName());
    bound_ = true;
}

// fromRecord is true when Read got no transformations; a derived field is then looked up in the
// record like any other.
const ScoreValue* RegressionInputs::valueOf(int input, const ScoreCaseRecord& record,
                                            bool fromRecord) const {
    const ScoreDictVar* field = fields_[input];
    if (field->IsDerived() && !fromRecord)
        return static_cast<const TransformVar*>(field)->GetCurrentValue();
    if (positions_[input] >= 0)
        return record.GetValue(positions_[input]);
    // A record without stable positions is read by name.
    return record.GetValue(field->GetName());
}

InputState RegressionInputs::Read(const ScoreCaseRecord& record,
                                  const TransformationDictionary* transformations, bool validate,
                                  bool substitute) {
    if (!bound_)
        bind(record);
    // Must come before the loop, since valueOf takes each derived field's current value from this
    // computation.
    if (transformations != nullptr)
        transformations->GetValuesForDerivedVars(&record, nullptr);
    InputState caseState = InputState::Present;
    // The loop goes on after a bad input so that every input's state is stored. States Missing,
    // Invalid, Present give Invalid for the case; Present, Missing, Present give Missing.
    for (int input = 0; input < GetCount(); ++input) {
        const InputState state =
            store(input, valueOf(input, record, transformations == nullptr), validate, substitute);
        if (state == InputState::Invalid)
            caseState = state;
        else if (state == InputState::Missing && caseState == InputState::Present)
            caseState = state;
    }
    return caseState;
}

// The replacement is stored even when substitution is off, so the state, not the number, tells
// whether the value counts. Without a replacement the stored values are 0.0 and -1.
InputState RegressionInputs::missingState(int input, bool substitute) {
    numbers_[input] = replacementNumbers_[input];
    codes_[input] = replacementCodes_[input];
    return substitute && hasReplacement_[input] ? InputState::Present : InputState::Missing;
}

// MiningField@invalidValueTreatment of an invalid value: asMissing takes it
// as missing; asIs uses it as it stands (a category no predictor names
// adds nothing), unless a number is needed and it has none.
InputState RegressionInputs::invalidState(int input, bool usable, bool substitute) {
    switch (fields_[input]->GetInvalidValueTreatment()) {
    case ScoreDictVar::INVALID_AS_MISSING:
        // Can end as Present: with substitution on and a replacement set, the replacement
        // overwrites what store had just written.
        return missingState(input, substitute);
    case ScoreDictVar::INVALID_AS_IS:
        return usable ? InputState::Present : InputState::Invalid;
    case ScoreDictVar::INVALID_RETURN_INVALID:
        return InputState::Invalid;
    }
    return InputState::Invalid;
}

// Files one value under its input's index and returns its state. The value is written before the
// validity test, so an input that ends as Invalid may still hold a number or code; check the state
// first.
InputState RegressionInputs::store(int input, const ScoreValue* value, bool validate,
                                   bool substitute) {
    const ScoreDictVar* field = fields_[input];
    InputState state = InputState::Present;
    // Tested before the general null case, which would otherwise report a failed derivation as
    // missing. The field's invalid-value treatment is not consulted here.
    if (value == nullptr && field->IsDerived() &&
        static_cast<const TransformVar*>(field)->IsCurrentInvalid()) {
        state = InputState::Invalid;
    } else if (value == nullptr || (validate && field->IsMissingValue(value))) {
        // The null test comes first, so IsMissingValue is called only with a real value, and only
        // when validating.
        state = missingState(input, substitute);
    } else if (field->IsCategorical()) {
        const CategoryEncoder* encoder = field->GetCategoryEncoder();
        codes_[input] = encoder != nullptr ? encoder->GetIndex(value) : -1;
        // usable is passed as true because a category needs no number: under INVALID_AS_IS even
        // code -1 counts as Present.
        if (validate && !field->IsValidValue(value))
            state = invalidState(input, true, substitute);
    } else {
        // A text where a number is needed never scores as a number.
        const bool number = value->GetType() != ScoreValue::VAL_STRING;
        numbers_[input] = number ? value->GetDouble() : 0.0;
        // This holds even without validation. The text "12" stores 0.0 and is not usable, so
        // INVALID_AS_IS yields Invalid; NaN and infinity go the same way.
        const bool usable = number && std::isfinite(numbers_[input]);
        if (!usable || (validate && !field->IsValidValue(value)))
            state = invalidState(input, usable, substitute);
    }
    states_[input] = state;
    return state;
}

} // namespace MCQuillon_931
