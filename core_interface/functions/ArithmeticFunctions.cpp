// Built-in functions +, -, *, / (two numbers) and the aggregates min, max,
// sum, avg, product over any number of arguments, missing ones left out.

#include "core_interface/functions/BuiltinFunction.h"

#include <algorithm>
#include <array>

namespace BuiltinFunctions {
namespace {

using Args = BuiltinFunction::Arguments;
using Missing = BuiltinFunction::MissingInputs;

// Dereferences both arguments unchecked: it relies on its table rows, which ask for exactly two
// arguments and, through Propagate, for no call when one is missing. A text that spells a number
// counts as that number.
template <typename Operation>
FunctionOutcome binary(Args arguments, ExpressionValue& result, Operation operation) {
    double a = 0.0;
    double b = 0.0;
    if (!NumberOf(*arguments[0], a) || !NumberOf(*arguments[1], b))
        return FunctionOutcome::Invalid;
    return NumberResult(operation(a, b), result);
}

FunctionOutcome plus(Args arguments, ExpressionValue& result) {
    return binary(arguments, result, [](double a, double b) { return a + b; });
}

FunctionOutcome minus(Args arguments, ExpressionValue& result) {
    return binary(arguments, result, [](double a, double b) { return a - b; });
}

FunctionOutcome times(Args arguments, ExpressionValue& result) {
    return binary(arguments, result, [](double a, double b) { return a * b; });
}

// A zero divisor gives an infinity or NaN, which NumberResult makes invalid.
FunctionOutcome divide(Args arguments, ExpressionValue& result) {
    return binary(arguments, result, [](double a, double b) { return a / b; });
}

// Folds the present arguments; missing when none is present, invalid when
// one is not a number.
template <typename Step, typename Finish>
FunctionOutcome aggregate(Args arguments, ExpressionValue& result, Step step, Finish finish) {
    double accumulated = 0.0;
    int count = 0;
    for (const ScoreValue* argument : arguments) {
        if (argument == nullptr)
            continue;
        double x = 0.0;
        if (!NumberOf(*argument, x))
            return FunctionOutcome::Invalid;
        // The first present value starts the fold, since starting from 0 would spoil min, max and
        // product: min over 5, missing, 3 takes 5, then 3.
        accumulated = count == 0 ? x : step(accumulated, x);
        // Counts present arguments only, so avg over 2, missing, 4 is 6 / 2 = 3.
        ++count;
    }
    // Leaving here also keeps average from dividing by a zero count.
    if (count == 0)
        return FunctionOutcome::Missing;
    // The finite check comes after finish, so a total that overflowed to infinity makes avg
    // invalid too.
    return NumberResult(finish(accumulated, count), result);
}

// The finish step for aggregates whose folded value is already the result.
double same(double x, int) {
    return x;
}

FunctionOutcome minimum(Args arguments, ExpressionValue& result) {
    return aggregate(
        arguments, result, [](double a, double b) { return std::min(a, b); }, same);
}

FunctionOutcome maximum(Args arguments, ExpressionValue& result) {
    return aggregate(
        arguments, result, [](double a, double b) { return std::max(a, b); }, same);
}

FunctionOutcome sum(Args arguments, ExpressionValue& result) {
    return aggregate(
        arguments, result, [](double a, double b) { return a + b; }, same);
}

FunctionOutcome average(Args arguments, ExpressionValue& result) {
    return aggregate(
        arguments, result, [](double a, double b) { return a + b; },
        [](double total, int count) { return total / count; });
}

FunctionOutcome product(Args arguments, ExpressionValue& result) {
    return aggregate(
        arguments, result, [](double a, double b) { return a * b; }, same);
}

// Each row's missing-value rule must fit its body: aggregate tests for null and can take Skip,
// while binary would dereference a null pointer under anything but Propagate.
constexpr std::array<BuiltinFunction, 9> kFunctions{{
    {"+", 2, 2, Missing::Propagate, plus},
    {"-", 2, 2, Missing::Propagate, minus},
    {"*", 2, 2, Missing::Propagate, times},
    {"/", 2, 2, Missing::Propagate, divide},
    {"min", 1, -1, Missing::Skip, minimum},
    {"max", 1, -1, Missing::Skip, maximum},
    {"sum", 1, -1, Missing::Skip, sum},
    {"avg", 1, -1, Missing::Skip, average},
    {"product", 1, -1, Missing::Skip, product},
}};

} // namespace

// The table has static storage, so the span stays valid after the call.
std::span<const BuiltinFunction> Arithmetic() {
    return kFunctions;
}

} // namespace BuiltinFunctions
