#pragma once
// RegressionModel's per-case reading of the fused path (see FusedCase.cpp):
// inline, so that each family's constant steps fold into its GetScore and
// the common case makes no call it does not need.

#include "core_interface/records/ScoreCaseRecord.h"
#include "core_interface/records/ScoreResult.h"
#include "core_interface/values/NumericValue.h"
#include "model/PPCMatrix.h"
#include "model/RegressionModel.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace MCQuillon_931 {

namespace plain_case {

// A finite number that is not the system-missing value (the lowest
// double): the two tests in one range.
inline bool PresentNumber(double x) {
    return x > NumericValue::GetSysmisValue() && x <= std::numeric_limits<double>::max();
}

// The number of each entry at positions[k] into numbers[k] when it is a
// plain number (and, with Validate, present); false at the first that is
// not. Every position lies below the entries' count.
template <bool Validate>
bool ReadNumbers(ScoreValue* const* entries, const int* positions, std::size_t count,
                 double* numbers) {
    for (std::size_t k = 0; k < count; ++k) {
        const NumericValue* number = NumericValue::AsNumber(entries[positions[k]]);
        if (number == nullptr) {
            return false;
        }
        const double x = number->GetDoubleValue();
        if (Validate && !PresentNumber(x)) {
            return false;
        }
        numbers[k] = x;
    }
    return true;
}

} // namespace plain_case

inline bool RegressionModel::BeginPlainCase(const ScoreCaseRecord* record, ScoreResult* result,
                                            bool derivedInRecord, const CaseSteps& steps) {
    if (record == nullptr || result == nullptr ||
        result->GetScoreResultType() != steps.resultType) {
        return false;
    }
    if (!indicesBound_) {
        BindOnFirstCase(record, derivedInRecord);
    }
    if (steps.deriveRecord && needDerivedPredictor_ && !derivedInRecord &&
        GetTransformationDictionary() != nullptr) {
        return false;
    }
    const std::size_t available = predictorVars_.size();
    const bool atReading = steps.numbers == NumberVariant::AT_READING;
    std::vector<double>& numbers = atReading ? predictorValues_ : caseNumbers_;
    if (numbers.size() != available) {
        return false;
    }
    const std::size_t count =
        steps.predictorCount < 0
            ? available
            : std::min(static_cast<std::size_t>(steps.predictorCount), available);
    if (!plainReadIsCurrent(count, steps.read)) {
        makePlainRead(count, steps.read);
    }
    const PlainReadPlan& plan = plainRead_;
    if (!plan.readable || (plan.derived && !derivedInRecord)) {
        return false;
    }
    // Without an index the general steps read by name; the positions bound
    // on the first case are read for an unindexed record only by
    // BY_POSITION_THEN_DERIVED.
    if (steps.read != ReadVariant::BY_POSITION_THEN_DERIVED && !record->IsIndexed()) {
        return false;
    }
    const std::vector<ScoreValue*>& entries = record->GetValues();
    if (entries.size() < plan.entriesNeeded) {
        return false;
    }
    const bool plain = validationCheck_
                           ? plain_case::ReadNumbers<true>(entries.data(), plan.positions.data(),
                                                           count, numbers.data())
                           : plain_case::ReadNumbers<false>(entries.data(), plan.positions.data(),
                                                            count, numbers.data());
    if (!plain) {
        return false;
    }
    if (atReading) {
        // The predictors the steps do not visit count as 0, as when read.
        std::fill(numbers.begin() + static_cast<std::ptrdiff_t>(count), numbers.end(), 0.0);
    }
    return true;
}

} // namespace MCQuillon_931
