// DefineFunction: calls with their own arguments (nested and repeated),
// functions applying later-defined ones, and the refusals: recursion,
// unknown parameters, wrong argument counts, built-in names.

#include "DerivedFieldHarness.h"

#include "core_interface/errors/ErrorFormater.h"

#include <gtest/gtest.h>

namespace {

using Errors = ScoreContext::ErrorFormater;

// Each character of parameters becomes one ParameterField, in order, so "wh" declares w and then
// h. An empty body gives a function without an expression, which the "no body" row relies on. The
// result type is always double.
std::string function(const char* name, const std::string& parameters, const std::string& body) {
    std::string xml =
        std::string("<DefineFunction name='") + name + "' optype='continuous' dataType='double'>";
    for (char parameter : parameters)
        xml += std::string("<ParameterField name='") + parameter + "'/>";
    return xml + body + "</DefineFunction>";
}

// Serves built-in and user-defined functions alike, since both are applied by name. The arguments
// are themselves XML, so calls nest by passing the result of one call to another.
std::string call(const char* name, const std::string& arguments) {
    return std::string("<Apply function='") + name + "'>" + arguments + "</Apply>";
}

// The same text means two things by place: in the expression under test it names a field of the
// case, in a function body it has to name a parameter of that function.
std::string ref(char field) {
    return std::string("<FieldRef field='") + field + "'/>";
}

// area(w, h) = w * h; frame(w, h) = area(w + 1, h + 1) - area(w, h),
// defined before area.
const std::string kFunctions =
    function("frame", "wh",
             call("-", call("area", call("+", ref('w') + "<Constant>1</Constant>") +
                                        call("+", ref('h') + "<Constant>1</Constant>")) +
                           call("area", ref('w') + ref('h')))) +
    function("area", "wh", call("*", ref('w') + ref('h')));

// The nested and repeated calls fail if calls share parameter storage: area(area(2, 3), 4) is 6 *
// 4 = 24, and area(2, 2) + area(3, 3) is 4 + 9 = 13. A missing argument makes the call missing,
// and mapMissingTo on the Apply then replaces that result with 0.
TEST(UserFunctionTest, EachCallComputesItsOwnArguments) {
    const struct {
        std::string expression;
        DerivedFieldHarness::Case values;
        const char* expected;
    } rows[] = {
        {call("area", ref('x') + ref('y')), {{"x", "2"}, {"y", "3"}}, "6"},
        {call("area", call("area", ref('x') + ref('y')) + ref('z')),
         {{"x", "2"}, {"y", "3"}, {"z", "4"}},
         "24"},
        {call("+", call("area", ref('x') + ref('x')) + call("area", ref('y') + ref('y'))),
         {{"x", "2"}, {"y", "3"}},
         "13"},
        // (2 + 1) * (3 + 1) - 2 * 3
        {call("frame", ref('x') + ref('y')), {{"x", "2"}, {"y", "3"}}, "6"},
        {call("area", ref('x') + ref('y')), {{"x", "2"}}, "missing"},
        {"<Apply function='area' mapMissingTo='0'>" + ref('x') + ref('y') + "</Apply>",
         {{"x", "2"}},
         "0"},
        {call("area", ref('x') + ref('s')), {{"x", "2"}, {"s", "two"}}, "invalid"},
    };
    for (const auto& row : rows) {
        // The definitions go in as the third argument, apart from the expression, and the same set
        // serves all rows whether a row uses it or not.
        DerivedFieldHarness harness(row.expression, "double", kFunctions);
        EXPECT_EQ(harness.Compute(row.values), row.expected) << row.expression;
    }
}

// Definitions are checked even when nothing applies them: in the rows for mutual recursion, a
// built-in name, a repeated name and a missing body, the expression never calls the faulty
// function.
TEST(UserFunctionTest, RefusesFunctionsThatCannotBeComputed) {
    // f<n> applies f<n-1>, ..., f0: a chain n + 1 calls deep.
    const auto chainOf = [](int n) {
        // f0 returns its argument and each further function only passes it on, so a chain of any
        // length computes its input. That way depth is the one thing that can make it fail.
        std::string chain = function("f0", "a", ref('a'));
        for (int i = 1; i <= n; ++i) {
            const std::string name = "f" + std::to_string(i);
            const std::string previous = "f" + std::to_string(i - 1);
            // Each definition is appended after the one it calls, so the chain does not depend on
            // applying functions that are defined later.
            chain += function(name.c_str(), "a", call(previous.c_str(), ref('a')));
        }
        return chain;
    };
    const struct {
        const char* name;
        std::string functions;
        std::string expression;
        long code;
        // What the first error parameter must hold. For mutual recursion that is f, the first one
        // defined, and for a chain that is too deep it is f0, the innermost function and not the
        // one the expression calls.
        const char* named;
    } rows[] = {
        {"recursion", function("f", "a", call("f", ref('a'))), call("f", ref('x')),
         Errors::ERR_FUNCTION_CYCLE, "f"},
        {"mutual recursion",
         function("f", "a", call("g", ref('a'))) + function("g", "a", call("f", ref('a'))),
         call("abs", ref('x')), Errors::ERR_FUNCTION_CYCLE, "f"},
        {"field that is no parameter", function("f", "a", ref('x')), call("f", ref('x')),
         Errors::ERR_UNKNOWN_FIELD_REFERENCE, "x"},
        {"argument count", kFunctions, call("area", ref('x')), Errors::ERR_ARGUMENT_COUNT, "area"},
        {"unknown function", kFunctions, call("volume", ref('x')), Errors::ERR_UNKNOWN_FUNCTION,
         "volume"},
        {"built-in name", function("abs", "a", ref('a')), ref('x'), Errors::ERR_BAD_EXPRESSION,
         "DefineFunction 'abs'"},
        {"twice", function("f", "a", ref('a')) + function("f", "a", ref('a')), ref('x'),
         Errors::ERR_BAD_EXPRESSION, "DefineFunction 'f'"},
        {"no body", function("f", "a", ""), ref('x'), Errors::ERR_MISSING_CHILD,
         "expression (FieldRef, Constant, Apply, ...)"},
        {"calls too deep", chainOf(32), call("f32", ref('x')), Errors::ERR_BAD_EXPRESSION,
         "DefineFunction 'f0'"},
    };
    for (const auto& row : rows) {
        const auto error = DerivedFieldHarness::Refusal(row.expression, "double", row.functions);
        // The checks below dereference error, so a row that is wrongly accepted has to stop the
        // test here.
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.name;
        EXPECT_EQ(error->GetParameters()[0], row.named) << row.name;
    }
    // One level fewer is computed.
    DerivedFieldHarness harness(call("f31", ref('x')), "double", chainOf(31));
    // Together with the "calls too deep" row this pins the limit from both sides: f31 makes 32
    // nested calls and still returns its input 5, f32 makes 33 and is refused.
    EXPECT_EQ(harness.Compute({{"x", "5"}}), "5");
}

} // namespace
