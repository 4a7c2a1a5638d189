// Every public member of the distribution library with arbitrary doubles.
// Beyond the sanitizers, each result is held to its contract: a finite
// number or the missing value, never an infinity or a NaN; a probability
// within [0, 1]; and one call takes well under a second.

#include "fuzz/FuzzInput.h"
#include "math/MCDistFun.h"
#include "math/MCMV.h"
#include "math/MCPower.h"

#include <algorithm>
#include <array>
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

// The first n arguments of a call, read in the order of its parameters.
std::array<double, 5> Arguments(FuzzInput& in, int n) {
    std::array<double, 5> v{};
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = in.Double();
    return v;
}

const Member kMembers[] = {
    {"CdfStdNorm", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 1);
         return MCDistFun::CdfStdNorm(v[0]);
     }},
    {"IdfStdNorm", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 1);
         return MCDistFun::IdfStdNorm(v[0]);
     }},
    {"CdfNorm", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::CdfNorm(v[0], v[1], v[2]);
     }},
    {"IdfNorm", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::IdfNorm(v[0], v[1], v[2]);
     }},
    {"PdfNormalStandard", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 1);
         return MCDistFun::PdfNormalStandard(v[0]);
     }},
    {"PdfNormal", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::PdfNormal(v[0], v[1], v[2]);
     }},
    {"SigT", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 2);
         return MCDistFun::SigT(v[0], v[1]);
     }},
    {"SigF", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::SigF(v[0], v[1], v[2]);
     }},
    {"SigChi", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 2);
         return MCDistFun::SigChi(v[0], v[1]);
     }},
    {"CdfT", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 2);
         return MCDistFun::CdfT(v[0], v[1]);
     }},
    {"CdfF", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::CdfF(v[0], v[1], v[2]);
     }},
    {"CdfChi", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 2);
         return MCDistFun::CdfChi(v[0], v[1]);
     }},
    {"CdfGam", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::CdfGam(v[0], v[1], v[2]);
     }},
    {"CdfBeta", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::CdfBeta(v[0], v[1], v[2]);
     }},
    {"CdfBin", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         long code = 0;
         return MCDistFun::CdfBin(v[0], v[1], v[2], code);
     }},
    {"CDFHyper", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 4);
         int code = 0;
         return MCDistFun::CDFHyper(v[0], v[1], v[2], v[3], code);
     }},
    {"IdfT", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 4);
         return MCDistFun::IdfT(v[0], v[1], v[2], v[3]);
     }},
    {"IdfF", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::IdfF(v[0], v[1], v[2]);
     }},
    {"IdfChi", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 2);
         return MCDistFun::IdfChi(v[0], v[1]);
     }},
    {"IdfGam", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::IdfGam(v[0], v[1], v[2]);
     }},
    {"IdfBeta", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::IdfBeta(v[0], v[1], v[2]);
     }},
    {"IdfBin", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         long code = 0;
         return MCDistFun::IdfBin(v[0], v[1], v[2], code);
     }},
    {"PdfT", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 2);
         long code = 0;
         return MCDistFun::PdfT(v[0], v[1], code);
     }},
    {"NonCentralPdfT", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         long code = 0;
         return MCDistFun::NonCentralPdfT(v[0], v[1], v[2], code);
     }},
    {"PdfGamma", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::PdfGamma(v[0], v[1], v[2]);
     }},
    {"PdfBin", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         long code = 0;
         return MCDistFun::PdfBin(v[0], v[1], v[2], code);
     }},
    {"PdfNegBin", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         long code = 0;
         return MCDistFun::PdfNegBin(v[0], v[1], v[2], code);
     }},
    {"PdfHyper", Promise::Probability,
     [](FuzzInput& in) {
         const long x = static_cast<long>(in.Choice(256)) - 8;
         const auto v = Arguments(in, 3);
         return MCDistFun::PdfHyper(x, v[0], v[1], v[2]);
     }},
    {"NonCentralCdfT", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 4);
         return MCDistFun::NonCentralCdfT(v[0], v[1], v[2], v[3]);
     }},
    {"NonCentralCdfF", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 5);
         return MCDistFun::NonCentralCdfF(v[0], v[1], v[2], v[3], v[4]);
     }},
    {"NonCentralCdfChi", Promise::Probability,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 3);
         return MCDistFun::NonCentralCdfChi(v[0], v[1], v[2]);
     }},
    {"FindNCParamT", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 5);
         return MCDistFun::FindNCParamT(v[0], v[1], v[2], v[3], v[4]);
     }},
    {"FindNCParamF", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 5);
         return MCDistFun::FindNCParamF(v[0], v[1], v[2], v[3], v[4]);
     }},
    {"FindNCParamChi", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 4);
         return MCDistFun::FindNCParamChi(v[0], v[1], v[2], v[3]);
     }},
    {"karstdnlgam", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 1);
         return MCDistFun::karstdnlgam(v[0]);
     }},
    {"GPTile", Promise::Finite, GroupedPercentile},
    {"Mednci", Promise::Finite, GroupedMedianInterval},
    {"Multiply", Promise::Finite,
     [](FuzzInput& in) {
         const auto v = Arguments(in, 2);
         return MCPower::Multiply(v[0], v[1]);
     }},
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
