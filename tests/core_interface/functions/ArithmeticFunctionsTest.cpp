// +, -, *, / and the aggregates, with the examples of the PMML built-in
// function definitions (A=2.5, B=4: A-B is -1.5; min of 2.5, 4, 1.5 is
// 1.5) and the missing and invalid inputs.

#include "DerivedFieldHarness.h"

#include "core_interface/errors/ErrorFormater.h"

#include <gtest/gtest.h>

namespace {

using Errors = ScoreContext::ErrorFormater;

// Each character of fields becomes one FieldRef, so "xyz" gives three arguments in that order and
// "" gives an Apply without arguments, which the refusal test needs for min. Nothing is escaped,
// so a function name must not hold a quote, < or &.
std::string apply(const std::string& function, const std::string& fields) {
    std::string xml = "<Apply function='" + function + "'>";
    for (char field : fields)
        xml += std::string("<FieldRef field='") + field + "'/>";
    return xml + "</Apply>";
}

TEST(ArithmeticFunctionsTest, ComputesAsDefinedWithMissingAndInvalidInputs) {
    const struct {
        const char* function;
        const char* fields;
        // A field that a row leaves out has no value in that case: with only x given, "+" over
        // "xy" expects "missing".
        DerivedFieldHarness::Case values;
        // Compared as exact text, so the number format counts too: 2.5 * 4 has to read "10", not
        // "10.0".
        const char* expected;
    } rows[] = {
        {"+", "xy", {{"x", "2.5"}, {"y", "4"}}, "6.5"},
        {"-", "xy", {{"x", "2.5"}, {"y", "4"}}, "-1.5"},
        {"*", "xy", {{"x", "2.5"}, {"y", "4"}}, "10"},
        {"/", "xy", {{"x", "2.5"}, {"y", "4"}}, "0.625"},
        {"/", "xy", {{"x", "2.5"}, {"y", "0"}}, "invalid"},
        {"/", "xy", {{"x", "0"}, {"y", "0"}}, "invalid"},
        {"*", "xy", {{"x", "1e200"}, {"y", "1e200"}}, "invalid"},
        {"+", "xy", {{"x", "2.5"}}, "missing"},
        {"-", "xy", {{"y", "4"}}, "missing"},
        {"+", "xy", {{"x", "abc"}, {"y", "4"}}, "invalid"},
        {"min", "xyz", {{"x", "2.5"}, {"y", "4"}, {"z", "1.5"}}, "1.5"},
        {"max", "xyz", {{"x", "2.5"}, {"y", "4"}, {"z", "1.5"}}, "4"},
        {"sum", "xyz", {{"x", "2.5"}, {"y", "4"}, {"z", "1.5"}}, "8"},
        {"avg", "xyz", {{"x", "2.5"}, {"y", "4"}, {"z", "1.5"}}, "2.6666666666666665"},
        {"product", "xyz", {{"x", "2.5"}, {"y", "4"}, {"z", "1.5"}}, "15"},
        // Missing inputs are left out of an aggregate, also out of the
        // count of avg.
        {"avg", "xyz", {{"x", "2.5"}, {"z", "1.5"}}, "2"},
        {"min", "xyz", {{"y", "4"}}, "4"},
        {"sum", "xyz", {}, "missing"},
        {"max", "xyz", {{"x", "abc"}, {"y", "4"}}, "invalid"},
        {"min", "x", {{"x", "-0.5"}}, "-0.5"},
    };
    for (const auto& row : rows) {
        // The expression is fixed when the harness is built and only the values go to Compute, so
        // each row needs a harness of its own.
        DerivedFieldHarness harness(apply(row.function, row.fields));
        EXPECT_EQ(harness.Compute(row.values), row.expected) << row.function << " " << row.fields;
    }
}

TEST(ArithmeticFunctionsTest, RefusesAWrongNumberOfArgumentsNamingTheFunction) {
    const struct {
        const char* function;
        const char* fields;
        const char* takes;
    } rows[] = {{"+", "xyz", "2"}, {"/", "x", "2"}, {"min", "", "1 or more"}};
    for (const auto& row : rows) {
        const auto error = DerivedFieldHarness::Refusal(apply(row.function, row.fields));
        // ASSERT rather than EXPECT, because the next lines dereference error and a null would
        // crash the test program.
        ASSERT_TRUE(error) << row.function;
        EXPECT_EQ(error->GetErrorCode(), Errors::ERR_ARGUMENT_COUNT) << row.function;
        EXPECT_EQ(error->GetParameters()[0], row.function);
        // The positions are part of what is tested: parameter 0 is the function name and parameter
        // 4 the accepted count as text, "2" for "/" and "1 or more" for min.
        EXPECT_EQ(error->GetParameters()[4], row.takes) << row.function;
    }
}

} // namespace
