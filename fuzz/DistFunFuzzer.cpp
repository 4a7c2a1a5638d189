// Every public member of the distribution library with arbitrary doubles.
// Beyond the sanitizers, each result is held to its contract: a finite
// number or the missing value, never an infinity or a NaN; a probability
// within [0, 1]; and one call takes well under a second.

#include "fuzz/FuzzInput.h"
#include "math/MCDistFun.h"
#include "math/MCMV.h"
#include "math/MCPower.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

using MCCommon_931::MCMV;
using MCMath_931::MCDistFun;
using MCMath_931::MCPower;
using quillon::fuzz::FuzzInput;

// What a member promises about the number it returns.
enum class Promise {
    Probability, // in [0, 1], or missing
    Finite,      // finite, or missing
};

struct Member {
    const char* name;
    Promise promise;
    double (*call)(FuzzInput&);
};

// Under the sanitizers a call runs a few times slower than in a release build.
constexpr double kSlowestCallSeconds = 2.0;

double GroupedPercentile(FuzzInput& in) {
    const long n = in.Choice(12);
    // Mode m >= 2 reads m class boundaries.
    const long mode = static_cast<long>(in.Choice(5)) - 1;
    std::vector<double> values(n), weights(n), limits(std::max(n, mode));
    for (long k = 0; k < n; ++k) {
        values[k] = in.Double();
        weights[k] = in.Double();
    }
    for (double& limit : limits)
        limit = in.Double();
    const double percent = in.Double();
    double result = MCMV::Missing();
    long status = 0;
    MCDistFun::GPTile(n, percent, values.data(), weights.data(), limits.data(), mode, result,
                      status);
    return result;
}

double GroupedMedianInterval(FuzzInput& in) {
    const long n = in.Choice(12);
    std::vector<double> values(n), counts(n);
    for (long k = 0; k < n; ++k) {
        values[k] = in.Double();
        counts[k] = in.Double();
    }
    const double total = in.Double();
    const double level = in.Double();
    double lower = 0, upper = 0, achieved = 0;
    MCDistFun::Mednci(n, values.data(), counts.data(), total, level, in.Choice(2) == 1, lower,
                      upper, achieved);
    return achieved;
}

double PowerOf(FuzzInput& in) {
    const double base = in.Double();
    double result = 0;
    MCPower::Power(base, in.Double(), result);
    return result;
}

double ExponentOf(FuzzInput& in) {
    double result = 0;
    MCPower::Exponent(in.Double(), result);
    return result;
}

double Tests(FuzzInput& in) {
    const double x = in.Double();
    const double y = in.Double();
    const double tolerance = in.Double();
    return MCPower::IsInteger(x) + MCPower::IsEvenInteger(x) + MCPower::IsOddInteger(x) +
           MCPower::IsOneOverOddInteger(x, tolerance) +
           MCPower::IsOneOverEvenInteger(x, tolerance) + MCPower::AlmostEqual(x, y, tolerance);
}

// Arguments are read in order, one statement each, so that every call sees
// them in the order of its parameters.
#define ARGS1 const double a = in.Double()
#define ARGS2 ARGS1; const double b = in.Double()
#define ARGS3 ARGS2; const double c = in.Double()
#define ARGS4 ARGS3; const double d = in.Double()
#define ARGS5 ARGS4; const double e = in.Double()

const Member kMembers[] = {
    {"CdfStdNorm", Promise::Probability, [](FuzzInput& in) { ARGS1; return MCDistFun::CdfStdNorm(a); }},
    {"IdfStdNorm", Promise::Finite, [](FuzzInput& in) { ARGS1; return MCDistFun::IdfStdNorm(a); }},
    {"CdfNorm", Promise::Probability, [](FuzzInput& in) { ARGS3; return MCDistFun::CdfNorm(a, b, c); }},
    {"IdfNorm", Promise::Finite, [](FuzzInput& in) { ARGS3; return MCDistFun::IdfNorm(a, b, c); }},
    {"PdfNormalStandard", Promise::Finite, [](FuzzInput& in) { ARGS1; return MCDistFun::PdfNormalStandard(a); }},
    {"PdfNormal", Promise::Finite, [](FuzzInput& in) { ARGS3; return MCDistFun::PdfNormal(a, b, c); }},
    {"SigT", Promise::Probability, [](FuzzInput& in) { ARGS2; return MCDistFun::SigT(a, b); }},
    {"SigF", Promise::Probability, [](FuzzInput& in) { ARGS3; return MCDistFun::SigF(a, b, c); }},
    {"SigChi", Promise::Probability, [](FuzzInput& in) { ARGS2; return MCDistFun::SigChi(a, b); }},
    {"CdfT", Promise::Probability, [](FuzzInput& in) { ARGS2; return MCDistFun::CdfT(a, b); }},
    {"CdfF", Promise::Probability, [](FuzzInput& in) { ARGS3; return MCDistFun::CdfF(a, b, c); }},
    {"CdfChi", Promise::Probability, [](FuzzInput& in) { ARGS2; return MCDistFun::CdfChi(a, b); }},
    {"CdfGam", Promise::Probability, [](FuzzInput& in) { ARGS3; return MCDistFun::CdfGam(a, b, c); }},
    {"CdfBeta", Promise::Probability, [](FuzzInput& in) { ARGS3; return MCDistFun::CdfBeta(a, b, c); }},
    {"CdfBin", Promise::Probability, [](FuzzInput& in) { ARGS3; long code = 0; return MCDistFun::CdfBin(a, b, c, code); }},
    {"CDFHyper", Promise::Probability, [](FuzzInput& in) { ARGS4; int code = 0; return MCDistFun::CDFHyper(a, b, c, d, code); }},
    {"IdfT", Promise::Finite, [](FuzzInput& in) { ARGS4; return MCDistFun::IdfT(a, b, c, d); }},
    {"IdfF", Promise::Finite, [](FuzzInput& in) { ARGS3; return MCDistFun::IdfF(a, b, c); }},
    {"IdfChi", Promise::Finite, [](FuzzInput& in) { ARGS2; return MCDistFun::IdfChi(a, b); }},
    {"IdfGam", Promise::Finite, [](FuzzInput& in) { ARGS3; return MCDistFun::IdfGam(a, b, c); }},
    {"IdfBeta", Promise::Finite, [](FuzzInput& in) { ARGS3; return MCDistFun::IdfBeta(a, b, c); }},
    {"IdfBin", Promise::Finite, [](FuzzInput& in) { ARGS3; long code = 0; return MCDistFun::IdfBin(a, b, c, code); }},
    {"PdfT", Promise::Finite, [](FuzzInput& in) { ARGS2; long code = 0; return MCDistFun::PdfT(a, b, code); }},
    {"NonCentralPdfT", Promise::Finite, [](FuzzInput& in) { ARGS3; long code = 0; return MCDistFun::NonCentralPdfT(a, b, c, code); }},
    {"PdfGamma", Promise::Finite, [](FuzzInput& in) { ARGS3; return MCDistFun::PdfGamma(a, b, c); }},
    {"PdfBin", Promise::Probability, [](FuzzInput& in) { ARGS3; long code = 0; return MCDistFun::PdfBin(a, b, c, code); }},
    {"PdfNegBin", Promise::Probability, [](FuzzInput& in) { ARGS3; long code = 0; return MCDistFun::PdfNegBin(a, b, c, code); }},
    {"PdfHyper", Promise::Probability, [](FuzzInput& in) {
         const long x = static_cast<long>(in.Choice(256)) - 8;
         ARGS3; return MCDistFun::PdfHyper(x, a, b, c); }},
    {"NonCentralCdfT", Promise::Probability, [](FuzzInput& in) { ARGS4; return MCDistFun::NonCentralCdfT(a, b, c, d); }},
    {"NonCentralCdfF", Promise::Probability, [](FuzzInput& in) { ARGS5; return MCDistFun::NonCentralCdfF(a, b, c, d, e); }},
    {"NonCentralCdfChi", Promise::Probability, [](FuzzInput& in) { ARGS3; return MCDistFun::NonCentralCdfChi(a, b, c); }},
    {"FindNCParamT", Promise::Finite, [](FuzzInput& in) { ARGS5; return MCDistFun::FindNCParamT(a, b, c, d, e); }},
    {"FindNCParamF", Promise::Finite, [](FuzzInput& in) { ARGS5; return MCDistFun::FindNCParamF(a, b, c, d, e); }},
    {"FindNCParamChi", Promise::Finite, [](FuzzInput& in) { ARGS4; return MCDistFun::FindNCParamChi(a, b, c, d); }},
    {"karstdnlgam", Promise::Finite, [](FuzzInput& in) { ARGS1; return MCDistFun::karstdnlgam(a); }},
    {"GPTile", Promise::Finite, GroupedPercentile},
    {"Mednci", Promise::Finite, GroupedMedianInterval},
    {"Multiply", Promise::Finite, [](FuzzInput& in) { ARGS2; return MCPower::Multiply(a, b); }},
    {"Power", Promise::Finite, PowerOf},
    {"Exponent", Promise::Finite, ExponentOf},
    {"integer tests", Promise::Finite, Tests},
};

bool Keeps(Promise promise, double x) {
    if (MCMV::IsMissing(x))
        return true;
    if (promise == Promise::Probability)
        return x >= 0 && x <= 1;
    return std::isfinite(x);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const Member& member = kMembers[in.Choice(std::size(kMembers))];
    const auto start = std::chrono::steady_clock::now();
    const double result = member.call(in);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!Keeps(member.promise, result)) {
        std::fprintf(stderr, "%s broke its contract: %.17g\n", member.name, result);
        std::abort();
    }
    if (took.count() > kSlowestCallSeconds) {
        std::fprintf(stderr, "%s took %.2f s\n", member.name, took.count());
        std::abort();
    }
    return 0;
}
