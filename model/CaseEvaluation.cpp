// RegressionModel: the per-case steps that every family's GetScore is built
// from (guard, binding, result object, derived record, reading, numbers,
// missing-value policy, design values, write-back).

#include "core_interface/values/DateTimeValue.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/errors/ScoringLog.h"
#include "core_interface/values/StringValue.h"
#include "core_interface/transformations/TransformVar.h"
#include "core_interface/transformations/TransformationDictionary.h"
#include "model/PPCMatrix.h"
#include "model/RegressionModel.h"
#include "model/RepeatedProduct.h"
#include "core_interface/records/ScoreStatusCodes.h"

#include <algorithm>
#include <cmath>

namespace MCQuillon_931 {

namespace {

// pow(v, j), where the common first power (pow(v, 1) is exactly v) skips
// the costly call.
double power(double v, double j) {
    return j == 1.0 ? v : std::pow(v, j);
}

bool sameNumber(double a, double b, bool tolerant) {
    return tolerant ? NumericValue::IsEqual(a, b) : a == b;
}

} // namespace

MCScore::MCStatus RegressionModel::BeginCase(const ScoreCaseRecord* record, ScoreResult*& result,
                                             bool derivedInRecord, const CaseSteps& steps,
                                             CaseState& state) {
    MCScore::MCStatus status;
    if (!GuardRecord(record, steps.guard, status)) {
        return status;
    }
    BindOnFirstCase(record, derivedInRecord);
    state.resultMade = AcquireResult(result, steps);
    if (steps.deriveRecord) {
        MakeDerivedRecord(record, derivedInRecord, state);
    }
    ReadPredictors(record, derivedInRecord, steps, state, result, status);
    return status;
}

bool RegressionModel::GuardRecord(const ScoreCaseRecord* record, GuardVariant variant,
                                  MCScore::MCStatus& status) {
    if (record != nullptr) {
        return true;
    }
    status = MCScore::MCStatus(kMissingValueStatus, false);
    if (variant == GuardVariant::LOGGED) {
        ScoringLog::GetInstance()->TraceText(1, "MCStatus error code is :%ld",
                                             status.GetErrorCode());
    } else if (variant == GuardVariant::LOGGED_SPACED) {
        ScoringLog::GetInstance()->TraceText(1, "MCStatus error code is : %ld",
                                             status.GetErrorCode());
    }
    return false;
}

void RegressionModel::BindOnFirstCase(const ScoreCaseRecord* record, bool derivedInRecord) {
    if (!indicesBound_ && record->IsIndexed()) {
        SetUpDictVarIndex(record, derivedInRecord);
    }
}

bool RegressionModel::AcquireResult(ScoreResult*& result, const CaseSteps& steps) const {
    if (result != nullptr && result->GetScoreResultType() == steps.resultType) {
        return false;
    }
    delete result;
    result = nullptr;
    result = steps.makeResult(target_);
    return true;
}

void RegressionModel::MakeDerivedRecord(const ScoreCaseRecord* record, bool derivedInRecord,
                                        CaseState& state) {
    const TransformationDictionary* transformations = GetTransformationDictionary();
    if (needDerivedPredictor_ && transformations != nullptr && !derivedInRecord) {
        state.derivedRecord = transformations->GetValuesForDerivedVars(record, GetDictionary());
    }
}

ScoreValue* RegressionModel::ReadByVariable(int k, const ScoreCaseRecord* record,
                                            bool derivedInRecord, const CaseState& state) const {
    const ScoreDictVar* var = predictorVars_[k];
    if (var == nullptr) {
        return nullptr;
    }
    const auto readFrom = [var](const ScoreCaseRecord* from) -> ScoreValue* {
        ScoreValue* value = nullptr;
        if (from->IsIndexed() && var->GetCaseIndex() >= 0) {
            value = from->GetValue(var->GetCaseIndex());
        }
        return value != nullptr ? value : from->GetValue(var->GetName());
    };
    ScoreValue* value = nullptr;
    if (derivedInRecord || !var->IsDerived()) {
        // The record's entries, asked once per case, stand for its
        // GetValue(position).
        const int position = var->GetCaseIndex();
        if (state.recordValues != nullptr && position >= 0) {
            const std::vector<ScoreValue*>& values = *state.recordValues;
            value = static_cast<std::size_t>(position) < values.size() ? values[position] : nullptr;
            if (value == nullptr) {
                value = record->GetValue(var->GetName());
            }
        } else {
            value = readFrom(record);
        }
    }
    if (value == nullptr && state.derivedRecord != nullptr) {
        value = readFrom(state.derivedRecord);
    }
    return value;
}

ScoreValue* RegressionModel::ReadByPosition(int k, const ScoreCaseRecord* record,
                                            bool derivedInRecord) const {
    const ScoreDictVar* var = predictorVars_[k];
    if (var == nullptr) {
        return nullptr;
    }
    ScoreValue* value = nullptr;
    if (derivedInRecord || !var->IsDerived()) {
        const int position = k < static_cast<int>(casePositions_.size()) ? casePositions_[k] : -1;
        if (record->IsIndexed() && position >= 0) {
            const std::vector<ScoreValue*>& values = record->GetValues();
            value = position < static_cast<int>(values.size()) ? values[position] : nullptr;
        } else {
            value = record->GetValue(var->GetName());
        }
    }
    if (value == nullptr && var->IsDerived()) {
        if (const auto* derived = dynamic_cast<const TransformVar*>(var)) {
            value = derived->GetTransformedValue(record, GetDictionary(),
                                                 GetTransformationDictionary());
        }
    }
    return value;
}

namespace {

// Entry position of a record's values; null when there is none.
ScoreValue* valueAt(const ScoreCaseRecord& record, const std::vector<int>& positions, int k) {
    if (k >= static_cast<int>(positions.size()) || positions[k] < 0) {
        return nullptr;
    }
    const std::vector<ScoreValue*>& values = record.GetValues();
    const auto position = static_cast<std::size_t>(positions[k]);
    return position < values.size() ? values[position] : nullptr;
}

} // namespace

ScoreValue* RegressionModel::ReadByPositionThenDerived(int k, const ScoreCaseRecord* record,
                                                       bool derivedInRecord,
                                                       const CaseState& state) const {
    const ScoreDictVar* var = predictorVars_[k];
    if (var == nullptr) {
        return nullptr;
    }
    ScoreValue* value = nullptr;
    if (derivedInRecord || !var->IsDerived()) {
        value = valueAt(*record, casePositions_, k);
        if (value == nullptr) {
            value = record->GetValue(var->GetName());
        }
    }
    if (value == nullptr && state.derivedRecord != nullptr) {
        value = valueAt(*state.derivedRecord, derivedPositions_, k);
        if (value == nullptr) {
            value = state.derivedRecord->GetValue(var->GetName());
        }
    }
    return value;
}

void RegressionModel::ReadPredictors(const ScoreCaseRecord* record, bool derivedInRecord,
                                     const CaseSteps& steps, CaseState& state, ScoreResult* result,
                                     MCScore::MCStatus& status) {
    const int available = static_cast<int>(predictorVars_.size());
    const int count =
        steps.predictorCount < 0 ? available : std::min(steps.predictorCount, available);
    // Sized once; a model scored without FinishSetup() still reads safely.
    if (static_cast<int>(caseValues_.size()) != available) {
        caseValues_.assign(available, nullptr);
    }
    const bool atReading = steps.numbers == NumberVariant::AT_READING;
    if (atReading) {
        predictorValues_.assign(available, 0.0);
        designVector_.assign(parameterMap_.size(), 0.0);
    }
    if (static_cast<int>(caseNumbers_.size()) != available) {
        caseNumbers_.assign(available, 0.0);
    }
    const std::vector<ScoreValue*>& entries = record->GetValues();
    state.recordValues = record->IsIndexed() ? &entries : nullptr;
    // What the loop reads, taken once per case so that the common value
    // costs a few loads.
    const BoundEntries bound{entries.data(),
                             entries.size(),
                             casePositions_.data(),
                             casePositions_.size(),
                             steps.read,
                             state.recordValues != nullptr,
                             derivedInRecord};
    const ScoreDictVar* const* vars = predictorVars_.data();
    ScoreValue** values = caseValues_.data();
    double* numbers = caseNumbers_.data();
    double* readingNumbers = atReading ? predictorValues_.data() : nullptr;
    const bool validate = validationCheck_;
    // True when value is a plain number, kept as predictor k's value.
    const auto keptAsPlain = [&](int k, const ScoreDictVar& var, ScoreValue* value) {
        double x = 0.0;
        if (!PlainNumberOf(var, value, validate, x)) {
            return false;
        }
        values[k] = value;
        numbers[k] = x;
        if (readingNumbers != nullptr) {
            readingNumbers[k] = x;
        }
        return true;
    };
    for (int k = 0; k < count; ++k) {
        const ScoreDictVar* var = vars[k];
        if (var != nullptr && keptAsPlain(k, *var, bound.EntryOf(k, *var))) {
            continue;
        }
        ScoreValue* value = readValue(k, record, derivedInRecord, steps, state);
        caseValues_[k] = value;
        if (var != nullptr && keptAsPlain(k, *var, value)) {
            continue;
        }
        const bool failed = settleValue(k, value, steps, state, result, status);
        // A factor is matched by its value object, and a text's number
        // would cost a parse per case.
        if (!atReading && RoleOf(k) != ROLE_FACTOR) {
            caseNumbers_[k] = NumberOf(caseValues_[k], predictorVars_[k]);
        }
        if (failed) {
            return;
        }
    }
}

// Steps 6 and 7 for one value; true when the case fails here (invalid value).
bool RegressionModel::settleValue(int k, ScoreValue* value, const CaseSteps& steps,
                                  CaseState& state, ScoreResult* result,
                                  MCScore::MCStatus& status) {
    // Asked once: both steps below branch on it.
    const ScoreValue::ValueType type =
        value == nullptr ? ScoreValue::VAL_NUMERIC : value->GetType();
    if (steps.numbers == NumberVariant::AT_READING) {
        predictorValues_[k] = numberAtReading(k, value, type);
    }
    if (!validationCheck_) {
        return false;
    }
    const ValueState valueState = classifyValue(k, value, type, steps);
    if (valueState == ValueState::PRESENT) {
        return false;
    }
    if (valueState == ValueState::INVALID) {
        // The case fails at once: nothing later can make it scorable.
        WriteMissingPrediction(result, state.resultMade, steps);
        status = MCScore::MCStatus(kInvalidValueStatus, false);
        status.SetDiscreteDatum(0, k);
        return true;
    }
    if (GetMissingValuePolicy() == MV_SUBSTITUTE && substitute(k, steps, state)) {
        return false;
    }
    applyMissingPolicy(k, steps, result, state.resultMade, status);
    return false;
}

ScoreValue* RegressionModel::readValue(int k, const ScoreCaseRecord* record, bool derivedInRecord,
                                       const CaseSteps& steps, const CaseState& state) const {
    switch (steps.read) {
    case ReadVariant::BY_VARIABLE:
        return ReadByVariable(k, record, derivedInRecord, state);
    case ReadVariant::BY_POSITION:
        return ReadByPosition(k, record, derivedInRecord);
    case ReadVariant::BY_POSITION_THEN_DERIVED:
        return ReadByPositionThenDerived(k, record, derivedInRecord, state);
    }
    return nullptr;
}

double RegressionModel::numberAtReading(int k, const ScoreValue* value,
                                        ScoreValue::ValueType type) const {
    if (value == nullptr) {
        return 0.0;
    }
    switch (type) {
    case ScoreValue::VAL_NUMERIC:
        return value->GetDouble();
    case ScoreValue::VAL_DATETIME:
        return NumberOf(value, predictorVars_[k]);
    case ScoreValue::VAL_STRING: {
        const CategoryEncoder* encoder = predictorVars_[k]->GetCategoryEncoder();
        return encoder == nullptr ? -1.0 : encoder->GetIndex(value);
    }
    default:
        return 0.0;
    }
}

RegressionModel::ValueState RegressionModel::classifyValue(int k, const ScoreValue* value,
                                                           ScoreValue::ValueType type,
                                                           const CaseSteps& steps) const {
    const ScoreDictVar* var = predictorVars_[k];
    if (value == nullptr || var->IsMissingValue(value)) {
        return ValueState::MISSING;
    }
    const bool valid = var->IsValidValue(value);
    // A level outside the categories that the model document declared for
    // a field without data-dictionary Values is unknown rather than
    // invalid: missing, as an uncoded level is.
    if (!valid && !var->UsesDeclaredCategories()) {
        return InvalidValueState(*var, *value, RoleOf(k) == ROLE_FACTOR);
    }
    const bool uncoded = steps.numbers == NumberVariant::AT_READING &&
                         type == ScoreValue::VAL_STRING && predictorValues_[k] == -1.0;
    return valid && !uncoded ? ValueState::PRESENT : ValueState::MISSING;
}

RegressionModel::ValueState
RegressionModel::InvalidValueState(const ScoreDictVar& var, const ScoreValue& value, bool factor) {
    switch (var.GetInvalidValueTreatment()) {
    case ScoreDictVar::INVALID_AS_MISSING:
        return ValueState::MISSING;
    case ScoreDictVar::INVALID_AS_IS: {
        const bool usable = factor || (value.GetType() != ScoreValue::VAL_STRING &&
                                       std::isfinite(NumberOf(&value, &var)));
        return usable ? ValueState::PRESENT : ValueState::INVALID;
    }
    case ScoreDictVar::INVALID_RETURN_INVALID:
        return ValueState::INVALID;
    }
    return ValueState::INVALID;
}

bool RegressionModel::substituteNumber(int k, const CaseSteps& steps, double& number) const {
    if (steps.substitution == SubstitutionVariant::SET_UP) {
        if (substitutes_.empty() || k >= static_cast<int>(substitutes_.size()) ||
            NumericValue::IsSystemMissingValue(substitutes_[k])) {
            return false;
        }
        number = substitutes_[k];
        return true;
    }
    const ScoreDictVar* var = predictorVars_[k];
    if (var == nullptr) {
        return false;
    }
    const int role =
        steps.substitutionRole == RoleQuery::BY_NAME ? GetVarRole(var->GetName()) : GetVarRole(var);
    const ScoreVarStats* stats = var->GetVarStats();
    if (role != ROLE_COVARIATE || stats == nullptr) {
        return false;
    }
    const ScoreValue* replacement = stats->GetMissingReplacement();
    switch (steps.substitution) {
    case SubstitutionVariant::STATS_WITH_FALLBACK:
        number = replacement != nullptr ? replacement->GetDouble() : stats->GetFallbackValue();
        return !NumericValue::IsSystemMissingValue(number);
    case SubstitutionVariant::REPLACEMENT_ONLY:
        if (replacement == nullptr) {
            return false;
        }
        number = replacement->GetDouble();
        return true;
    case SubstitutionVariant::REPLACEMENT_UNLESS_MISSING:
        if (replacement == nullptr || replacement->IsSystemMissingValue()) {
            return false;
        }
        number = replacement->GetDouble();
        return true;
    default:
        return false;
    }
}

bool RegressionModel::substitute(int k, const CaseSteps& steps, CaseState& state) {
    double number = 0.0;
    if (!substituteNumber(k, steps, number)) {
        return false;
    }
    if (steps.numbers == NumberVariant::AT_READING) {
        predictorValues_[k] = number;
    }
    if (steps.substitution == SubstitutionVariant::SET_UP &&
        steps.numbers == NumberVariant::AT_READING) {
        return true;
    }
    // The substitute becomes the value of the case: written into the
    // record's numeric value object, or held by the case when there is none.
    if (NumericValue* numeric = NumericValue::Cast(caseValues_[k])) {
        numeric->SetDoubleValue(number);
    } else {
        state.ownedValues.push_back(std::make_unique<NumericValue>(number));
        caseValues_[k] = state.ownedValues.back().get();
    }
    return true;
}

void RegressionModel::applyMissingPolicy(int k, const CaseSteps& steps, ScoreResult* result,
                                         bool made, MCScore::MCStatus& status) const {
    switch (GetMissingValuePolicy()) {
    case MV_SUBSTITUTE:
    case MV_MISSING_PREDICTION:
        WriteMissingPrediction(result, made, steps);
        break;
    case MV_STATUS_ONLY:
        if (!steps.policyTwoReports) {
            return;
        }
        break;
    default:
        return;
    }
    status = MCScore::MCStatus(kMissingValueStatus, false);
    if (steps.statusDatum) {
        status.SetDiscreteDatum(0, k);
    }
}

void RegressionModel::WriteMissingPrediction(ScoreResult* result, bool made,
                                             const CaseSteps& steps) const {
    const double missing = NumericValue::GetSysmisValue();
    ScoreValue* prediction = result->GetPrediction();
    // A reused result without a prediction is filled like a new one.
    const bool fresh = made || prediction == nullptr;
    if (steps.missingPrediction == MissingPrediction::NUMERIC) {
        NumericValue* numeric = NumericValue::Cast(prediction);
        if (fresh || steps.missingPredictionAlwaysNew || numeric == nullptr) {
            result->SetPrediction(new NumericValue(missing));
        } else {
            numeric->SetDoubleValue(missing);
        }
        return;
    }
    if (fresh) {
        const bool numericTarget =
            target_ == nullptr || target_->GetType() == ScoreDictVar::VAR_NUMERIC;
        result->SetPrediction(numericTarget ? static_cast<ScoreValue*>(new NumericValue(missing))
                                            : new StringValue(""));
    } else if (StringValue* text = StringValue::Cast(prediction)) {
        text->SetString("NULL");
    } else if (NumericValue* numeric = NumericValue::Cast(prediction)) {
        numeric->SetDoubleValue(missing);
    } else {
        result->SetPrediction(new StringValue("NULL"));
    }
}

void RegressionModel::WriteNumericPrediction(ScoreResult* result, bool made, double prediction) {
    NumericValue* numeric = NumericValue::Cast(result->GetPrediction());
    if (made || numeric == nullptr) {
        result->SetPrediction(new NumericValue(prediction));
    } else {
        numeric->SetDoubleValue(prediction);
    }
}

void RegressionModel::refreshCellPlan() const {
    if (cellPlanRevision_ == ppcMatrix_->Revision()) {
        return;
    }
    cellTerms_.clear();
    cellTermStart_.assign(1, 0);
    const int parameters = static_cast<int>(parameterMap_.size());
    for (int p = 0; p < parameters; ++p) {
        ppcMatrix_->VisitCells(p, [this](int k, const ScoreValue* cell) {
            cellTerms_.push_back({k, cell});
        });
        cellTermStart_.push_back(cellTerms_.size());
    }
    cellPlanRevision_ = ppcMatrix_->Revision();
}

int RegressionModel::cellLimit(int count) const {
    const int available = static_cast<int>(
        std::min({predictorVars_.size(), caseValues_.size(), caseNumbers_.size()}));
    return count < 0 ? available : std::min(count, available);
}

inline double RegressionModel::cellDesign(std::size_t p, int limit) const {
    double x = 1.0;
    const CellTerm* end = cellTerms_.data() + cellTermStart_[p + 1];
    for (const CellTerm* term = cellTerms_.data() + cellTermStart_[p]; term != end; ++term) {
        const int k = term->predictor;
        if (k >= limit) {
            break;
        }
        const ScoreValue* cell = term->cell;
        if (RoleOf(k) == ROLE_FACTOR) {
            const ScoreValue* value = caseValues_[k];
            if (value == nullptr || !(*cell == *value)) {
                return 0.0;
            }
            continue;
        }
        const NumericValue* number = NumericValue::AsNumber(cell);
        const double exponent = number != nullptr ? number->GetDoubleValue() : cell->GetDouble();
        const double v = caseNumbers_[k];
        if (v == 0.0) {
            return 0.0;
        }
        if (exponent > 0.0 && v != 1.0) {
            x *= power(v, exponent);
        }
    }
    return x;
}

double RegressionModel::DesignValueFromCells(int p, int count) const {
    if (!ppcMatrix_) {
        return 1.0;
    }
    refreshCellPlan();
    if (p < 0 || static_cast<std::size_t>(p) + 1 >= cellTermStart_.size()) {
        return 1.0;
    }
    return cellDesign(static_cast<std::size_t>(p), cellLimit(count));
}

double RegressionModel::WeightedCellDesign(const std::vector<double>& weights, std::size_t first,
                                           int count) const {
    double sum = 0.0;
    if (!ppcMatrix_) {
        for (std::size_t j = first; j < weights.size(); ++j) {
            if (weights[j] != 0.0) {
                sum += 1.0 * weights[j];
            }
        }
        return sum;
    }
    refreshCellPlan();
    const int limit = cellLimit(count);
    const std::size_t planned = cellTermStart_.size() - 1;
    for (std::size_t j = first; j < weights.size(); ++j) {
        if (weights[j] != 0.0) {
            sum += (j < planned ? cellDesign(j, limit) : 1.0) * weights[j];
        }
    }
    return sum;
}

double RegressionModel::designValueFromTerms(int p, const DesignRule& rule) const {
    if (p < 0 || static_cast<std::size_t>(p) + 1 >= designTermStart_.size()) {
        return 1.0;
    }
    const DesignTerm* term = designTerms_.data() + designTermStart_[p];
    const DesignTerm* end = designTerms_.data() + designTermStart_[p + 1];
    double x = 1.0;
    for (; term != end; ++term) {
        const double j = term->level;
        const double v = predictorValues_[term->predictor];
        // Once the value is 0 it stays 0; stopping here also keeps a later
        // overflowing power from turning it into NaN.
        if (term->factor) {
            if (!sameNumber(j, v, rule.tolerant)) {
                return 0.0;
            }
            continue;
        }
        if (sameNumber(v, 0.0, rule.tolerant)) {
            return 0.0;
        }
        if (j > 0.0 && v != 1.0) {
            x *= rule.wholePower ? RepeatedProduct(v, std::ceil(j)) : power(v, j);
        }
    }
    return x;
}

} // namespace MCQuillon_931
