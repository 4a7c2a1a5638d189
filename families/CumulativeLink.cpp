/*
 * Turns a boundary argument into a cumulative probability through the chosen link, and names that
 * link for display. The helpers test their argument before each exp(), so extreme values give
 * exactly 0 or 1.
 */
#include "families/CumulativeLink.h"

#include "core_interface/values/NumericValue.h"
#include "math/MCDistFun.h"

#include <cmath>

namespace MCQuillon_931 {

namespace {

constexpr double kExpHigh = 709.0;
constexpr double kExpLow = -708.0;
constexpr double kPi = 3.141592653589793;

double Cauchit(double z) {
    return std::atan(z) / kPi + 0.5;
}

// 1 - exp(-exp(z)).
double ComplementaryLogLog(double z) {
    if (z > kExpHigh)
        return 1.0;
    if (z <= kExpLow)
        return 0.0;
    const double u = std::exp(z);
    // The second exponential needs its own cut-off: z = 7 gives u of about 1097, past 708, so the
    // result is 1 without calling exp(-u).
    return -u < kExpLow ? 1.0 : 1.0 - std::exp(-u);
}

// exp(-exp(-z)).
double NegativeLogLog(double z) {
    if (-z > kExpHigh)
        return 0.0;
    if (-z <= kExpLow)
        return 1.0;
    const double u = std::exp(-z);
    return -u > kExpLow ? std::exp(-u) : 0.0;
}

} // namespace

double CumulativeProbability(CumulLinkFunction link, double z) {
    const double missing = NumericValue::GetSysmisValue();
    // Tested before the switch because Cauchit and the two log-log helpers would treat the missing
    // value as an ordinary number.
    if (z == missing)
        return missing;
    switch (link) {
    case CUMUL_LOGIT:
        return LogitProbability(z);
    case CUMUL_CAUCHIT:
        return Cauchit(z);
    case CUMUL_CLOGLOG:
        return ComplementaryLogLog(z);
    case CUMUL_NLOGLOG:
        return NegativeLogLog(z);
    case CUMUL_PROBIT:
        // The standard normal distribution function.
        return MCMath_931::MCDistFun::CdfStdNorm(z);
    }
    // Reached only for a link code that matches no case.
    return missing;
}

const char* CumulativeLinkLabel(CumulLinkFunction link) {
    switch (link) {
    case CUMUL_LOGIT:
        return "Logit";
    case CUMUL_CAUCHIT:
        return "Cauchit";
    case CUMUL_CLOGLOG:
        return "Complementary log-log";
    case CUMUL_NLOGLOG:
        return "Negative log-log";
    case CUMUL_PROBIT:
        return "Probit";
    }
    return nullptr;
}

} // namespace MCQuillon_931
