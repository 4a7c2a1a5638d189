#pragma once
// PMML's built-in functions (Apply/@function) as a table of pure
// functions, one table per group of functions, each in its own file:
// arithmetic and aggregates, mathematics, comparisons and logic, texts.
//
// A function receives its evaluated arguments and writes its result into
// the node's ExpressionValue. How missing arguments reach it is the row's
// MissingInputs; an invalid argument never reaches it (ApplyExpression
// makes the result invalid).

#include "core_interface/transformations/ExpressionValue.h"
#include "core_interface/values/ScoreValue.h"

#include <span>
#include <string>
#include <string_view>

enum class FunctionOutcome { Value, Missing, Invalid };

struct BuiltinFunction {
    enum class MissingInputs {
        // Any missing argument makes the result missing, unevaluated.
        Propagate,
        // Missing arguments are left out (the aggregates).
        Skip,
        // The function is given null for a missing argument (isMissing).
        Inspect,
    };
    // Arguments, a null one being missing (only under Inspect and Skip).
    using Arguments = std::span<const ScoreValue* const>;
    using Body = FunctionOutcome (*)(Arguments arguments, ExpressionValue& result);

    const char* name;
    int minArguments;
    // -1: any number from minArguments on.
    int maxArguments;
    MissingInputs missingInputs;
    Body body;

    bool Accepts(int count) const {
        return count >= minArguments && (maxArguments < 0 || count <= maxArguments);
    }
    // The function by its PMML name, or null; "if" is not in the tables,
    // since its arguments are evaluated on demand (ApplyExpression).
    static const BuiltinFunction* Find(std::string_view name);
};

namespace BuiltinFunctions {

std::span<const BuiltinFunction> Arithmetic();
std::span<const BuiltinFunction> Mathematics();
std::span<const BuiltinFunction> Logic();
std::span<const BuiltinFunction> Text();

// The number of a value: its double, or the number a text spells. False
// for a text that spells none.
bool NumberOf(const ScoreValue& value, double& x);
// A finite number is the result; NaN or an infinity (a domain error or an
// overflow) is kept in result but makes it invalid.
FunctionOutcome NumberResult(double x, ExpressionValue& result);
// Whether replace and matches can use pattern, and formatNumber pattern;
// readers refuse a constant pattern that fails.
bool IsPattern(const std::string& pattern);
bool IsNumberFormat(const std::string& pattern);

} // namespace BuiltinFunctions
