// RegressionModel: the fused path of the common case, where every value is
// a plain number at its bound position and the design is made of covariate
// powers. It does what the general steps do for such a case, in tight loops
// over flat arrays; anything else is left to the general steps.

#include "core_interface/records/ScoreCaseRecord.h"
#include "core_interface/records/ScoreResult.h"
#include "core_interface/transformations/TransformationDictionary.h"
#include "model/PPCMatrix.h"
#include "model/RegressionModel.h"

#include <algorithm>
#include <limits>

namespace MCQuillon_931 {

namespace {

// Where the predictors' values are and where their numbers go.
struct PlainRead {
    const ScoreDictVar* const* vars;
    std::size_t count;
    ScoreValue* const* entries;
    std::size_t entryCount;
    // The case positions bound on the first case, one per predictor read;
    // null when the predictors are read by their variables' case index.
    const int* positions;
    bool derivedInRecord;
    ScoreValue** values;
    double* numbers;
};

// A finite number that is not the system-missing value (the lowest
// double): the two tests in one range.
bool presentNumber(double x) {
    return x > NumericValue::GetSysmisValue() && x <= std::numeric_limits<double>::max();
}

// Each predictor's entry at its bound position (as BoundEntries::EntryOf
// finds it), taken when it is a plain number; false at the first that is
// not.
template <bool ByVariable, bool Validate> bool readPlainNumbers(const PlainRead& read) {
    for (std::size_t k = 0; k < read.count; ++k) {
        const ScoreDictVar* var = read.vars[k];
        if (var == nullptr || (!read.derivedInRecord && var->IsDerived()) ||
            !var->IsPlainNumeric()) {
            return false;
        }
        const int position = ByVariable ? var->GetCaseIndex() : read.positions[k];
        // A negative position wraps round past every entry.
        if (static_cast<std::size_t>(position) >= read.entryCount) {
            return false;
        }
        const NumericValue* number = NumericValue::AsNumber(read.entries[position]);
        if (number == nullptr) {
            return false;
        }
        const double x = number->GetDoubleValue();
        if (Validate && !presentNumber(x)) {
            return false;
        }
        read.values[k] = read.entries[position];
        read.numbers[k] = x;
    }
    return true;
}

} // namespace

bool RegressionModel::BeginPlainCase(const ScoreCaseRecord* record, ScoreResult* result,
                                     bool derivedInRecord, const CaseSteps& steps) {
    if (record == nullptr || result == nullptr ||
        result->GetScoreResultType() != steps.resultType) {
        return false;
    }
    BindOnFirstCase(record, derivedInRecord);
    if (steps.deriveRecord && needDerivedPredictor_ && !derivedInRecord &&
        GetTransformationDictionary() != nullptr) {
        return false;
    }
    const std::size_t available = predictorVars_.size();
    const bool atReading = steps.numbers == NumberVariant::AT_READING;
    if (caseValues_.size() != available || caseNumbers_.size() != available ||
        (atReading && predictorValues_.size() != available)) {
        return false;
    }
    const std::size_t count =
        steps.predictorCount < 0
            ? available
            : std::min(static_cast<std::size_t>(steps.predictorCount), available);
    const bool byVariable = steps.read == ReadVariant::BY_VARIABLE;
    // Without an index the general steps read by name; the positions bound
    // on the first case are read for an unindexed record only by
    // BY_POSITION_THEN_DERIVED.
    const bool indexed = record->IsIndexed();
    if ((!indexed && steps.read != ReadVariant::BY_POSITION_THEN_DERIVED) ||
        (!byVariable && casePositions_.size() < count)) {
        return false;
    }
    const std::vector<ScoreValue*>& entries = record->GetValues();
    const PlainRead read{
        predictorVars_.data(), count,           entries.data(),     entries.size(),
        casePositions_.data(), derivedInRecord, caseValues_.data(), caseNumbers_.data()};
    const bool plain = byVariable ? (validationCheck_ ? readPlainNumbers<true, true>(read)
                                                      : readPlainNumbers<true, false>(read))
                                  : (validationCheck_ ? readPlainNumbers<false, true>(read)
                                                      : readPlainNumbers<false, false>(read));
    if (!plain) {
        return false;
    }
    if (atReading) {
        // The predictors the steps do not visit count as 0, as when read.
        std::copy(caseNumbers_.data(), caseNumbers_.data() + count, predictorValues_.data());
        std::fill(predictorValues_.begin() + static_cast<std::ptrdiff_t>(count),
                  predictorValues_.end(), 0.0);
    }
    return true;
}

bool RegressionModel::CompileCovariateTerms(const std::vector<double>& weights, std::size_t first,
                                            int count, CovariateTerms& terms) const {
    terms.Clear();
    const std::size_t planned = ppcMatrix_ ? (refreshCellPlan(), cellTermStart_.size() - 1) : 0;
    const int limit = cellLimit(count);
    for (std::size_t j = first; j < weights.size(); ++j) {
        if (weights[j] == 0.0) {
            continue;
        }
        terms.AddParameter(weights[j]);
        if (j >= planned) {
            continue;
        }
        for (std::size_t t = cellTermStart_[j]; t < cellTermStart_[j + 1]; ++t) {
            const CellTerm& term = cellTerms_[t];
            // The cells are in predictor order: the rest lie beyond the limit.
            if (term.predictor >= limit) {
                break;
            }
            const NumericValue* exponent = NumericValue::AsNumber(term.cell);
            if (RoleOf(term.predictor) == ROLE_FACTOR || exponent == nullptr) {
                return false;
            }
            terms.AddTerm(term.predictor, exponent);
        }
    }
    return true;
}

bool RegressionModel::PlanIsCurrent(PlanStamp& stamp) const {
    const PlanStamp now{true, ppcMatrix_ ? ppcMatrix_->Revision() : 0, setupGeneration_};
    if (stamp.compiled && stamp.cells == now.cells && stamp.setup == now.setup) {
        return true;
    }
    stamp = now;
    return false;
}

} // namespace MCQuillon_931
