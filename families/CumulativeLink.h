#pragma once
// The cumulative links of the ordinal families: F(z), the probability of
// lying at or below a category boundary whose argument is z, and the label
// each link is displayed with.

#include "core_interface/values/NumericValue.h"

#include <cmath>
#include <cstdint>

namespace MCQuillon_931 {

enum CumulLinkFunction : std::int32_t {
    CUMUL_LOGIT = 0,
    CUMUL_CAUCHIT = 1,
    CUMUL_CLOGLOG = 2,
    CUMUL_NLOGLOG = 3,
    CUMUL_PROBIT = 4,
};

// F(z) of the link; the system-missing value for a system-missing z and for
// a code outside the table. exp() is cut off where it would overflow (above
// 709) or underflow (at or below -708).
double CumulativeProbability(CumulLinkFunction link, double z);

// CumulativeProbability(CUMUL_LOGIT, z), inline for the per-case paths of
// the common link.
inline double LogitProbability(double z) {
    constexpr double kExpHigh = 709.0;
    constexpr double kExpLow = -708.0;
    if (z == NumericValue::GetSysmisValue())
        return z;
    if (z > kExpHigh)
        return 1.0;
    if (z <= kExpLow)
        return 0.0;
    const double e = std::exp(z);
    return e / (e + 1.0);
}

// "Logit", "Cauchit", "Complementary log-log", "Negative log-log", "Probit";
// nullptr for a code outside the table.
const char* CumulativeLinkLabel(CumulLinkFunction link);

} // namespace MCQuillon_931
