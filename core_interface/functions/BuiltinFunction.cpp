/*
 * Finds a function by name across the four group tables, and gives function bodies their shared
 * conversion from values to numbers and back.
 */
#include "core_interface/functions/BuiltinFunction.h"

#include <cmath>

const BuiltinFunction* BuiltinFunction::Find(std::string_view name) {
    // Names must match exactly, case included; the first match in this order wins.
    for (const auto group : {BuiltinFunctions::Arithmetic(), BuiltinFunctions::Mathematics(),
                             BuiltinFunctions::Logic(), BuiltinFunctions::Text()}) {
        for (const BuiltinFunction& function : group) {
            if (name == function.name)
                return &function;
        }
    }
    return nullptr;
}

namespace BuiltinFunctions {

bool NumberOf(const ScoreValue& value, double& x) {
    // A value that is not text is read as a double, and fails if that is the system missing value.
    if (value.GetType() != ScoreValue::VAL_STRING) {
        x = value.GetDouble();
        return !NumericValue::IsSystemMissingValue(x);
    }
    return NumericValue::Parse(value.GetString(), x);
}

FunctionOutcome NumberResult(double x, ExpressionValue& result) {
    result.SetNumber(x);
    return std::isfinite(x) ? FunctionOutcome::Value : FunctionOutcome::Invalid;
}

} // namespace BuiltinFunctions
