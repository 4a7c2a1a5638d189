// Built-in comparisons (equal, notEqual, lessThan, lessOrEqual,
// greaterThan, greaterOrEqual), logic (and, or, not), the missing-value
// tests isMissing and isNotMissing, and isIn, isNotIn.
//
// Two texts compare as texts, byte by byte; when either side is a number,
// both compare as numbers, and a text that spells no number equals no
// number and cannot be ordered against one (the result is invalid).

#include "core_interface/values/BooleanValue.h"
#include "core_interface/functions/BuiltinFunction.h"

#include <array>

namespace BuiltinFunctions {
namespace {

using Args = BuiltinFunction::Arguments;
using Missing = BuiltinFunction::MissingInputs;

enum class Order { Less, Equal, Greater, Unordered };

Order compare(const ScoreValue& a, const ScoreValue& b) {
    if (a.GetType() == ScoreValue::VAL_STRING && b.GetType() == ScoreValue::VAL_STRING) {
        const int sign = a.GetString().compare(b.GetString());
        return sign < 0 ? Order::Less : sign > 0 ? Order::Greater : Order::Equal;
    }
    double x = 0.0;
    double y = 0.0;
    if (!NumberOf(a, x) || !NumberOf(b, y))
        return Order::Unordered;
    return x < y ? Order::Less : x > y ? Order::Greater : Order::Equal;
}

FunctionOutcome equal(Args arguments, ExpressionValue& result) {
    result.SetBool(compare(*arguments[0], *arguments[1]) == Order::Equal);
    return FunctionOutcome::Value;
}

FunctionOutcome notEqual(Args arguments, ExpressionValue& result) {
    result.SetBool(compare(*arguments[0], *arguments[1]) != Order::Equal);
    return FunctionOutcome::Value;
}

template <bool Less, bool Same, bool Greater>
FunctionOutcome ordered(Args arguments, ExpressionValue& result) {
    switch (compare(*arguments[0], *arguments[1])) {
    case Order::Less:
        result.SetBool(Less);
        return FunctionOutcome::Value;
    case Order::Equal:
        result.SetBool(Same);
        return FunctionOutcome::Value;
    case Order::Greater:
        result.SetBool(Greater);
        return FunctionOutcome::Value;
    case Order::Unordered:
        break;
    }
    return FunctionOutcome::Invalid;
}

// and / or over two or more booleans; a value that is no boolean makes the
// result invalid.
template <bool Stop> FunctionOutcome connective(Args arguments, ExpressionValue& result) {
    bool found = false;
    for (const ScoreValue* argument : arguments) {
        bool truth = false;
        if (!BooleanValue::TruthOf(*argument, truth))
            return FunctionOutcome::Invalid;
        found = found || truth == Stop;
    }
    result.SetBool(found ? Stop : !Stop);
    return FunctionOutcome::Value;
}

FunctionOutcome negation(Args arguments, ExpressionValue& result) {
    bool truth = false;
    if (!BooleanValue::TruthOf(*arguments[0], truth))
        return FunctionOutcome::Invalid;
    result.SetBool(!truth);
    return FunctionOutcome::Value;
}

FunctionOutcome isMissing(Args arguments, ExpressionValue& result) {
    result.SetBool(arguments[0] == nullptr);
    return FunctionOutcome::Value;
}

FunctionOutcome isNotMissing(Args arguments, ExpressionValue& result) {
    result.SetBool(arguments[0] != nullptr);
    return FunctionOutcome::Value;
}

template <bool In> FunctionOutcome membership(Args arguments, ExpressionValue& result) {
    bool found = false;
    for (std::size_t i = 1; i < arguments.size() && !found; ++i)
        found = compare(*arguments[0], *arguments[i]) == Order::Equal;
    result.SetBool(found == In);
    return FunctionOutcome::Value;
}

constexpr std::array<BuiltinFunction, 13> kFunctions{{
    {"equal", 2, 2, Missing::Propagate, equal},
    {"notEqual", 2, 2, Missing::Propagate, notEqual},
    {"lessThan", 2, 2, Missing::Propagate, ordered<true, false, false>},
    {"lessOrEqual", 2, 2, Missing::Propagate, ordered<true, true, false>},
    {"greaterThan", 2, 2, Missing::Propagate, ordered<false, false, true>},
    {"greaterOrEqual", 2, 2, Missing::Propagate, ordered<false, true, true>},
    {"and", 2, -1, Missing::Propagate, connective<false>},
    {"or", 2, -1, Missing::Propagate, connective<true>},
    {"not", 1, 1, Missing::Propagate, negation},
    {"isMissing", 1, 1, Missing::Inspect, isMissing},
    {"isNotMissing", 1, 1, Missing::Inspect, isNotMissing},
    {"isIn", 2, -1, Missing::Propagate, membership<true>},
    {"isNotIn", 2, -1, Missing::Propagate, membership<false>},
}};

} // namespace

std::span<const BuiltinFunction> Logic() {
    return kFunctions;
}

} // namespace BuiltinFunctions
