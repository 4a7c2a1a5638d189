// Built-in functions log10, ln, sqrt, abs, exp, pow, threshold, floor,
// ceil, round. A result outside the reals or the doubles (the logarithm of
// a negative number, an overflowing exp) is invalid.

#include "core_interface/functions/BuiltinFunction.h"

#include <array>
#include <cmath>

namespace BuiltinFunctions {
namespace {

using Args = BuiltinFunction::Arguments;
using Missing = BuiltinFunction::MissingInputs;

template <double (*Operation)(double)>
FunctionOutcome unary(Args arguments, ExpressionValue& result) {
    double x = 0.0;
    if (!NumberOf(*arguments[0], x))
        return FunctionOutcome::Invalid;
    return NumberResult(Operation(x), result);
}

double log10Of(double x) {
    return std::log10(x);
}
double lnOf(double x) {
    return std::log(x);
}
double sqrtOf(double x) {
    return std::sqrt(x);
}
double absOf(double x) {
    return std::fabs(x);
}
double expOf(double x) {
    return std::exp(x);
}
double floorOf(double x) {
    return std::floor(x);
}
double ceilOf(double x) {
    return std::ceil(x);
}
// The nearest whole number, halves upwards (2.5 gives 3, -2.5 gives -2).
// x - floor(x) is exact, so no value just below a half is rounded up.
double roundOf(double x) {
    const double down = std::floor(x);
    return x - down >= 0.5 ? down + 1.0 : down;
}

FunctionOutcome power(Args arguments, ExpressionValue& result) {
    double x = 0.0;
    double y = 0.0;
    if (!NumberOf(*arguments[0], x) || !NumberOf(*arguments[1], y))
        return FunctionOutcome::Invalid;
    return NumberResult(std::pow(x, y), result);
}

// 1 when x > y, else 0.
FunctionOutcome threshold(Args arguments, ExpressionValue& result) {
    double x = 0.0;
    double y = 0.0;
    if (!NumberOf(*arguments[0], x) || !NumberOf(*arguments[1], y))
        return FunctionOutcome::Invalid;
    return NumberResult(x > y ? 1.0 : 0.0, result);
}

constexpr std::array<BuiltinFunction, 10> kFunctions{{
    {"log10", 1, 1, Missing::Propagate, unary<log10Of>},
    {"ln", 1, 1, Missing::Propagate, unary<lnOf>},
    {"sqrt", 1, 1, Missing::Propagate, unary<sqrtOf>},
    {"abs", 1, 1, Missing::Propagate, unary<absOf>},
    {"exp", 1, 1, Missing::Propagate, unary<expOf>},
    {"pow", 2, 2, Missing::Propagate, power},
    {"threshold", 2, 2, Missing::Propagate, threshold},
    {"floor", 1, 1, Missing::Propagate, unary<floorOf>},
    {"ceil", 1, 1, Missing::Propagate, unary<ceilOf>},
    {"round", 1, 1, Missing::Propagate, unary<roundOf>},
}};

} // namespace

std::span<const BuiltinFunction> Mathematics() {
    return kFunctions;
}

} // namespace BuiltinFunctions
