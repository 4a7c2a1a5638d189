// The normal distribution: error function and its complement, Phi, its
// inverse and the normal density.
//
// derf and derfc use the C library's erf and erfc, accurate to 2 ulps over
// the whole line (measured against Boost.Math), with erf cut to exactly 1
// from |x| = 6.9 and erfc cut to 0 once it falls below exp(-708), so that the
// far tails are exact zeros rather than denormals. A fixed polynomial for
// erfc in t = K/(|x| + K) multiplied by exp(-x^2) loses up to 500 ulps near
// x = 24, because the rounding of x^2 is magnified by the exponential, and is
// not used.
//
// probit is Algorithm AS 241 (PPND16): M. J. Wichura, "The Percentage Points
// of the Normal Distribution", Applied Statistics 37 (1988) 477-484, with the
// published coefficients; it is good to about 1e-16 relative.

#include "math/MCDistFun.h"

#include "math/DistFunDomain.h"
#include "math/MCMV.h"

#include <cmath>

namespace MCMath_931 {

using MCCommon_931::MCMV;

namespace {

constexpr double kErfSaturation = 6.9; // erf rounds to 1 from here
constexpr double kLowestExponent = -708.0;

// Horner's scheme, coefficients from the constant term up.
template <std::size_t N> double polynomial(const double (&c)[N], double x) {
    double sum = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;)
        sum = sum * x + c[i];
    return sum;
}

// AS 241, central region |q| <= 0.425, in r = 0.180625 - q^2.
constexpr double kCentralNum[] = {3.3871328727963666080e0,  1.3314166789178437745e+2,
                                  1.9715909503065514427e+3, 1.3731693765509461125e+4,
                                  4.5921953931549871457e+4, 6.7265770927008700853e+4,
                                  3.3430575583588128105e+4, 2.5090809287301226727e+3};
constexpr double kCentralDen[] = {1.0,
                                  4.2313330701600911252e+1,
                                  6.8718700749205790830e+2,
                                  5.3941960214247511077e+3,
                                  2.1213794301586595867e+4,
                                  3.9307895800092710610e+4,
                                  2.8729085735721942674e+4,
                                  5.2264952788528545610e+3};
// Intermediate tail, r = sqrt(-ln(min(p, 1 - p))) <= 5, in r - 1.6.
constexpr double kNearNum[] = {1.42343711074968357734e0,  4.63033784615654529590e0,
                               5.76949722146069140550e0,  3.64784832476320460504e0,
                               1.27045825245236838258e0,  2.41780725177450611770e-1,
                               2.27238449892691845833e-2, 7.74545014278341407640e-4};
constexpr double kNearDen[] = {1.0,
                               2.05319162663775882187e0,
                               1.67638483018380384940e0,
                               6.89767334985100004550e-1,
                               1.48103976427480074590e-1,
                               1.51986665636164571966e-2,
                               5.47593808499534494600e-4,
                               1.05075007164441684324e-9};
// Far tail, r > 5, in r - 5.
constexpr double kFarNum[] = {6.65790464350110377720e0,  5.46378491116411436990e0,
                              1.78482653991729133580e0,  2.96560571828504891230e-1,
                              2.65321895265761230930e-2, 1.24266094738807843860e-3,
                              2.71155556874348757815e-5, 2.01033439929228813265e-7};
constexpr double kFarDen[] = {1.0,
                              5.99832206555887937690e-1,
                              1.36929880922735805310e-1,
                              1.48753612908506148525e-2,
                              7.86869131145613259100e-4,
                              1.84631831751005468180e-5,
                              1.42151175831644588870e-7,
                              2.04426310338993978564e-15};

} // namespace

double MCDistFun::derf(const double& x) {
    if (std::isnan(x))
        return MCMV::Missing();
    const double w = std::fabs(x);
    if (w == 0)
        return 0.0;
    const double erf = w < kErfSaturation ? std::erf(w) : 1.0;
    return x < 0 ? -erf : erf;
}

double MCDistFun::derfc(const double& x) {
    if (std::isnan(x))
        return MCMV::Missing();
    const double w = std::fabs(x);
    if (w == 0)
        return 1.0;
    // Below exp(-708) the tail is cut to an exact zero instead of a denormal.
    static const double smallest = std::exp(kLowestExponent);
    double e = std::erfc(w);
    if (e < smallest)
        e = 0.0;
    return x < 0 ? 2 - e : e;
}

double MCDistFun::prbnrm(const double& x) {
    if (std::isnan(x))
        return MCMV::Missing();
    static const double root2 = std::sqrt(2.0);
    if (x > 0)
        return (derf(x / root2) + 1) * 0.5;
    if (x < 0)
        return derfc(-x / root2) * 0.5;
    return 0.5;
}

double MCDistFun::probit(const double& p) {
    if (!(p > 0 && p < 1))
        return MCMV::Missing();
    if (p == 0.5)
        return 0.0;
    const double q = p - 0.5;
    if (std::fabs(q) <= 0.425) {
        const double r = 0.180625 - q * q;
        return q * polynomial(kCentralNum, r) / polynomial(kCentralDen, r);
    }
    double r = std::sqrt(-std::log(q < 0 ? p : 1 - p));
    double z;
    if (r <= 5) {
        r -= 1.6;
        z = polynomial(kNearNum, r) / polynomial(kNearDen, r);
    } else {
        r -= 5;
        z = polynomial(kFarNum, r) / polynomial(kFarDen, r);
    }
    return q < 0 ? -z : z;
}

double MCDistFun::CdfStdNorm(double x) {
    return prbnrm(x);
}

double MCDistFun::IdfStdNorm(double p) {
    if (!(p > 0 && p < 1))
        return MCMV::Missing();
    if (p == 0.5)
        return 0.0;
    return probit(p);
}

double MCDistFun::CdfNorm(double x, double mean, double sd) {
    if (!(sd > 0))
        return MCMV::Missing();
    return prbnrm((x - mean) / sd);
}

double MCDistFun::IdfNorm(double p, double mean, double sd) {
    if (!(p > 0 && p < 1 && sd > 0) || !std::isfinite(mean) || !std::isfinite(sd))
        return MCMV::Missing();
    if (p == 0.5)
        return mean;
    const double z = probit(p);
    if (MCMV::IsMissing(z))
        return z;
    // A quantile beyond the double range (sd near its top) is not a number.
    return DistFunDomain::FiniteOrMissing(z * sd + mean);
}

double MCDistFun::PdfNormalStandard(double x) {
    if (std::isnan(x))
        return MCMV::Missing();
    return 0.3989422804014327 * std::exp(-x * x / 2);
}

double MCDistFun::PdfNormal(double x, double mean, double sd) {
    const double z = (x - mean) / sd;
    if (!(sd > 0) || std::isnan(z))
        return MCMV::Missing();
    // An sd near 0 puts the density at the peak beyond the double range.
    return DistFunDomain::FiniteOrMissing(PdfNormalStandard(z) / sd);
}

} // namespace MCMath_931
