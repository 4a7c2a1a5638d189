#pragma once
// The standard error and the 95% interval of a linear prediction, shared by
// the per-case path and the row-block plan so that both give the same bits.

#include "core_interface/values/NumericValue.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace MCQuillon_931 {

// sqrt(max(0, V)) where a V that is not a number stays not a number.
inline double StandardErrorOf(double variance) {
    if (std::isnan(variance)) {
        return variance;
    }
    return std::sqrt(std::max(0.0, variance));
}

// prediction -/+ t * stdErr; a system-missing t (no degrees of freedom)
// gives a system-missing interval.
inline void IntervalOf(double prediction, double stdErr, double t, double& lower, double& upper) {
    if (NumericValue::IsSystemMissingValue(t)) {
        lower = NumericValue::GetSysmisValue();
        upper = NumericValue::GetSysmisValue();
        return;
    }
    lower = prediction - t * stdErr;
    upper = prediction + t * stdErr;
}

// StandardErrorOf and IntervalOf for `rows` rows at once (stdErr may be
// variance itself), in loops the compiler can keep in vector registers.
void StandardErrorsOf(std::size_t rows, const double* variance, double* stdErr);
void IntervalsOf(std::size_t rows, const double* prediction, const double* stdErr, double t,
                 double* lower, double* upper);

} // namespace MCQuillon_931
