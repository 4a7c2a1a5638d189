#include "families/GZLRInverseLink.h"

#include "core_interface/values/NumericValue.h"
#include "math/MCDistFun.h"
#include "math/MCPower.h"

#include <cmath>
#include <cstdlib>

namespace MCQuillon_931 {

namespace {

using MCMath_931::MCDistFun;
using MCMath_931::MCPower;

// exp() overflows a double a little above 709 and underflows to 0 a little
// below -708; the links stop short of both.
constexpr double k709 = 709.0;
constexpr double k708 = 708.0;
// The odds power and power links use a tighter lower limit.
constexpr double kPowerExpLow = -708.39;

double Missing() {
    return NumericValue::GetSysmisValue();
}

bool IsMissing(double value) {
    return NumericValue::IsSystemMissingValue(value);
}

// The system-missing value itself is below 0 and stays missing.
double MissingBelowZero(double mu) {
    return mu < 0.0 ? Missing() : mu;
}

double MissingAboveOne(double mu) {
    return mu > 1.0 ? Missing() : mu;
}

double MissingOutsideUnit(double mu) {
    return MissingAboveOne(MissingBelowZero(mu));
}

double InverseCLogLog(double eta) {
    if (eta < -k708)
        return 0.0;
    if (eta > k709)
        return 1.0;
    const double u = std::exp(eta);
    if (u > k708)
        return 1.0;
    return MissingOutsideUnit(1.0 - std::exp(-u));
}

double InverseLog(double eta) {
    if (eta < -k708)
        return 0.0;
    if (eta > k709)
        return Missing();
    return MissingBelowZero(std::exp(eta));
}

// Decreasing, and unbounded below: 1 - e for eta = 1 is a valid result.
double InverseLogC(double eta) {
    if (eta < -k708)
        return 1.0;
    if (eta > k709)
        return Missing();
    return MissingAboveOne(1.0 - std::exp(eta));
}

double InverseLogit(double eta) {
    if (eta > k709)
        return 1.0;
    if (eta < -k708)
        return 0.0;
    const double u = std::exp(eta);
    return u / (u + 1.0);
}

// mu = u / (1 - u) / k. The link is not defined for k = 0 (every mean
// would be infinite), so such a model has no mean.
double InverseNegBin(double eta, double k) {
    if (k == 0.0)
        return Missing();
    if (eta > k709)
        return MissingBelowZero(-1.0 / k);
    if (eta < -k708)
        return 0.0;
    const double u = std::exp(eta);
    if (u == 1.0)
        return Missing();
    return MissingBelowZero(u / (1.0 - u) / k);
}

double InverseNLogLog(double eta) {
    if (eta > k708)
        return 1.0;
    if (eta < -k709)
        return 0.0;
    const double u = std::exp(-eta);
    if (u > k708)
        return 0.0;
    return MissingOutsideUnit(std::exp(-u));
}

// x raised to 1/k; the system-missing value when the power fails.
double Root(double x, double k) {
    double result = Missing();
    MCPower::Power(x, 1.0 / k, result);
    return result;
}

double InverseOddsPower(double eta, double k) {
    double c = 0.0;
    if (k == 0.0) {
        if (eta > k709)
            return Missing();
        c = eta < kPowerExpLow ? 0.0 : std::exp(eta);
    } else {
        c = Root(1.0 + k * eta, k);
        if (IsMissing(c))
            return Missing();
    }
    return MissingOutsideUnit(c / (c + 1.0));
}

// An odd integer k takes the real root of a negative eta.
double InversePower(double eta, double k) {
    if (k == 0.0) {
        if (eta < kPowerExpLow)
            return 0.0;
        if (eta > k709)
            return Missing();
        return std::exp(eta);
    }
    if (eta < 0.0 && MCPower::IsOddInteger(k)) {
        const double c = Root(std::fabs(eta), k);
        return IsMissing(c) ? Missing() : -c;
    }
    return Root(eta, k);
}

// The standard normal distribution function (prbnrm).
double InverseProbit(double eta) {
    return MissingOutsideUnit(MCDistFun::CdfStdNorm(eta));
}

} // namespace

double GZLRInverseLink(int link, double eta, double k) {
    switch (link) {
    case kGZLRLinkIdentity:
        return eta;
    case kGZLRLinkCLogLog:
        return InverseCLogLog(eta);
    case kGZLRLinkLog:
        return InverseLog(eta);
    case kGZLRLinkLogC:
        return InverseLogC(eta);
    case kGZLRLinkLogit:
        return InverseLogit(eta);
    case kGZLRLinkNegBin:
        return InverseNegBin(eta, k);
    case kGZLRLinkNLogLog:
        return InverseNLogLog(eta);
    case kGZLRLinkOddsPower:
        return InverseOddsPower(eta, k);
    case kGZLRLinkPower:
        return InversePower(eta, k);
    case kGZLRLinkProbit:
        return InverseProbit(eta);
    default:
        return Missing();
    }
}

} // namespace MCQuillon_931
