/*
 * Decides whether a field's value is missing or valid, enters its categories and builds values
 * from text. The inline tests in the header answer for plain numeric fields and send the rest
 * here, so the cached plainNumeric_ flag must follow each change to its inputs. The setters of
 * those inputs and of the case position also move the process-wide edits_ count, which tells
 * callers that what they cached is stale.
 */
#include "core_interface/dictionary/ScoreDictVar.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<std::unique_ptr<ScoreValue>>
cloneAll(const std::vector<std::unique_ptr<ScoreValue>>& values) {
    std::vector<std::unique_ptr<ScoreValue>> copies;
    copies.reserve(values.size());
    for (const auto& value : values)
        copies.emplace_back(value->Clone());
    return copies;
}

template <typename T> std::unique_ptr<T> cloneOrNull(const std::unique_ptr<T>& object) {
    return object ? std::unique_ptr<T>(object->Clone()) : nullptr;
}

} // namespace

// One count serves all fields, so an edit to one makes the caches kept for the others stale too.
// Relaxed increments lose no edit but do not order other memory between threads.
std::atomic<std::uint64_t> ScoreDictVar::edits_{0};

// The first word of the closure is the left end: OPEN_CLOSED with 0 and 10 rejects 0 and accepts
// 10. A NaN fails the comparisons and so lies in no interval.
bool ScoreDictVar::Interval::Contains(double x) const {
    const bool leftOk = (closure == CLOSED_OPEN || closure == CLOSED_CLOSED) ? x >= left : x > left;
    const bool rightOk =
        (closure == OPEN_CLOSED || closure == CLOSED_CLOSED) ? x <= right : x < right;
    return leftOk && rightOk;
}

ScoreDictVar::ScoreDictVar(std::string name, VarType type, MeasureLevel level,
                           DateTimeValue::DateTimeType dateTimeType)
    : name_(std::move(name)), type_(type), level_(level), dateTimeType_(dateTimeType) {
    updatePlainNumeric();
}

ScoreDictVar::ScoreDictVar(const ScoreDictVar& other)
    : name_(other.name_), type_(other.type_), level_(other.level_),
      dateTimeType_(other.dateTimeType_),
      categories_(other.categories_ ? std::make_unique<CategorySet>(*other.categories_) : nullptr),
      encoder_(other.encoder_ ? std::make_unique<CategoryEncoder>(*other.encoder_) : nullptr),
      stats_(cloneOrNull(other.stats_)), missingValues_(cloneAll(other.missingValues_)),
      invalidValues_(cloneAll(other.invalidValues_)), intervals_(other.intervals_),
      outlierTreatment_(other.outlierTreatment_),
      invalidValueTreatment_(other.invalidValueTreatment_), caseIndex_(other.caseIndex_),
      derived_(other.derived_) {
    // plainNumeric_ is not in the initializer list; without this call it would stay false and the
    // copy would take the slower tests.
    updatePlainNumeric();
}

ScoreDictVar::~ScoreDictVar() = default;

// A subclass must override this, or its clone is a bare ScoreDictVar without the subclass's own
// data.
ScoreDictVar* ScoreDictVar::Clone() const {
    return new ScoreDictVar(*this);
}

int ScoreDictVar::GetNumCategories() const {
    return categories_ ? categories_->GetNumCategories() : 0;
}

// Still true once AddCategory has started a FROM_MODEL set; only a DECLARED set makes it false for
// a categorical field.
bool ScoreDictVar::UsesDeclaredCategories() const {
    return IsCategorical() && !(categories_ && categories_->GetOrigin() == CategorySet::DECLARED);
}

bool ScoreDictVar::DeclareCategory(ScoreValue* value, const std::string& label) {
    std::unique_ptr<ScoreValue> owned(value);
    if (!owned || !hasKindOf(*owned))
        return false;
    // A set that AddCategory started earlier keeps its FROM_MODEL origin, so the data dictionary's
    // values must be entered before the model's for the set to count as complete.
    if (!categories_)
        categories_ = std::make_unique<CategorySet>(CategorySet::DECLARED);
    return categories_->DeclareCategory(owned.release(), label);
}

bool ScoreDictVar::AddCategory(ScoreValue* value, const std::string& label) {
    std::unique_ptr<ScoreValue> owned(value);
    // A continuous field is refused here, while DeclareCategory lets it have a set, which
    // isValidDeclared then does not consult.
    if (!owned || !IsCategorical() || !hasKindOf(*owned))
        return false;
    if (!categories_)
        categories_ = std::make_unique<CategorySet>(CategorySet::FROM_MODEL);
    return categories_->AddCategory(owned.release(), label);
}

void ScoreDictVar::AddMissingValue(ScoreValue* value) {
    if (value)
        missingValues_.emplace_back(value);
    updatePlainNumeric();
    noteEdit();
}

void ScoreDictVar::AddInvalidValue(ScoreValue* value) {
    if (value)
        invalidValues_.emplace_back(value);
    updatePlainNumeric();
    noteEdit();
}

void ScoreDictVar::AddInterval(const Interval& interval) {
    intervals_.push_back(interval);
    updatePlainNumeric();
    noteEdit();
}

void ScoreDictVar::SetOutlierTreatment(int treatment) {
    outlierTreatment_ = treatment;
    updatePlainNumeric();
    noteEdit();
}

void ScoreDictVar::updatePlainNumeric() {
    // Treatment 1 can make a present number missing, so it rules the field out whether or not
    // statistics are set, and SetVarStats needs no update. Treatment 2 only clamps and leaves the
    // field plain. A new condition here needs this call in each setter that affects it.
    plainNumeric_ = type_ == VAR_NUMERIC && level_ == ML_CONTINUOUS && missingValues_.empty() &&
                    invalidValues_.empty() && intervals_.empty() &&
                    outlierTreatment_ != OUTLIER_AS_MISSING;
}

void ScoreDictVar::SetCaseIndex(int index) {
    caseIndex_ = index;
    noteEdit();
}

bool ScoreDictVar::isMissingDeclared(const ScoreValue* value) const {
    if (value == nullptr || value->IsSystemMissingValue() || listHolds(missingValues_, *value))
        return true;
    // With bounds 0 and 100, 120 is missing and 100 is not. A NaN is not outside the bounds, since
    // both comparisons fail.
    return outlierTreatment_ == OUTLIER_AS_MISSING && !IsCategorical() &&
           value->GetType() != ScoreValue::VAL_STRING && isOutsideBounds(numberOf(*value));
}

bool ScoreDictVar::isValidDeclared(const ScoreValue* value) const {
    // Declared invalid values are checked first, so such a value stays invalid even if it is also
    // a category or lies in an interval.
    if (value == nullptr || !hasKindOf(*value) || listHolds(invalidValues_, *value))
        return false;
    if (IsCategorical())
        return !categories_ || categories_->Contains(*value);
    if (value->GetType() == ScoreValue::VAL_STRING)
        return true;
    const double x = numberOf(*value);
    // Must come before the intervals: one closed at an infinite end would contain that infinity,
    // and a field without intervals accepts whatever gets past here.
    if (!std::isfinite(x))
        return false;
    return intervals_.empty() || std::any_of(intervals_.begin(), intervals_.end(),
                                             [x](const Interval& i) { return i.Contains(x); });
}

ScoreValue* ScoreDictVar::CreateValue(const std::string& text) const {
    switch (type_) {
    case VAR_STRING:
        return new StringValue(text);
    case VAR_DATETIME: {
        auto value = std::make_unique<DateTimeValue>();
        return value->SetValue(text) ? value.release() : nullptr;
    }
    case VAR_NUMERIC:
        break;
    }
    double number = 0.0;
    return NumericValue::Parse(text, number) ? new NumericValue(number) : nullptr;
}

double ScoreDictVar::clampedToBounds(double x) const {
    if (IsCategorical() || !stats_)
        return x;
    // With low 0 and high 10, -3 gives 0, 12 gives 10 and 5 stays. When one bound is
    // system-missing, the other still applies.
    const double low = stats_->GetLowValue();
    const double high = stats_->GetHighValue();
    if (!NumericValue::IsSystemMissingValue(low) && x < low)
        return low;
    if (!NumericValue::IsSystemMissingValue(high) && x > high)
        return high;
    return x;
}

bool ScoreDictVar::hasKindOf(const ScoreValue& value) const {
    switch (type_) {
    case VAR_NUMERIC:
        return value.GetType() == ScoreValue::VAL_NUMERIC;
    case VAR_STRING:
        return value.GetType() == ScoreValue::VAL_STRING;
    case VAR_DATETIME:
        return value.GetType() == ScoreValue::VAL_DATETIME;
    }
    return false;
}

bool ScoreDictVar::listHolds(const std::vector<std::unique_ptr<ScoreValue>>& list,
                             const ScoreValue& value) {
    // Most fields declare no such values; skip the comparisons outright.
    if (list.empty())
        return false;
    return std::any_of(list.begin(), list.end(),
                       [&value](const std::unique_ptr<ScoreValue>& v) { return *v == value; });
}

double ScoreDictVar::numberOf(const ScoreValue& value) const {
    // Intervals and bounds of a date-time field are in the field's own unit.
    // The kind test instead of a dynamic_cast: this runs for every value
    // of every case, and a cast across libraries compares type names.
    if (value.GetType() == ScoreValue::VAL_DATETIME)
        return static_cast<const DateTimeValue&>(value).GetDoubleValue(dateTimeType_);
    return value.GetDouble();
}

bool ScoreDictVar::isOutsideBounds(double x) const {
    if (!stats_)
        return false;
    const double low = stats_->GetLowValue();
    const double high = stats_->GetHighValue();
    return (!NumericValue::IsSystemMissingValue(low) && x < low) ||
           (!NumericValue::IsSystemMissingValue(high) && x > high);
}
