// Comparisons, and/or/not, isMissing/isNotMissing and isIn/isNotIn: how
// numbers and texts compare, and missing and invalid inputs.

#include "DerivedFieldHarness.h"

#include <gtest/gtest.h>

namespace {

// A raw pointer, so two of these cannot be added with +. The rows therefore start a concatenation
// with std::string(kTrue) or std::string(kFalse).
const char* kTrue = "<Constant dataType='boolean'>true</Constant>";
const char* kFalse = "<Constant dataType='boolean'>false</Constant>";

// Returns a std::string so that calls can be chained with + into one argument list, whose order is
// the order of the operands: ref("x") + ref("y") compares x with y.
std::string ref(const char* field) {
    return std::string("<FieldRef field='") + field + "'/>";
}

// The declared dataType makes the constant a text whatever it spells. The value goes into the XML
// unescaped, so it must not hold < or &.
std::string text(const char* value) {
    return std::string("<Constant dataType='string'>") + value + "</Constant>";
}

// The rows use x and y for numbers and s and t for texts, and the kind of the field decides the
// comparison: "01" and "1" differ in s and t, while 1 in x equals "1.0" in s. A text that spells
// no number is merely unequal to a number, but it has no order against one, so lessThan gives
// "invalid" where equal gives "false".
TEST(LogicFunctionsTest, ComparesNumbersAsNumbersAndTextsAsTexts) {
    const struct {
        const char* function;
        std::string arguments;
        DerivedFieldHarness::Case values;
        const char* expected;
    } rows[] = {
        {"equal", ref("x") + ref("y"), {{"x", "2"}, {"y", "2.0"}}, "true"},
        {"equal", ref("x") + ref("y"), {{"x", "2"}, {"y", "3"}}, "false"},
        {"notEqual", ref("x") + ref("y"), {{"x", "2"}, {"y", "3"}}, "true"},
        {"lessThan", ref("x") + ref("y"), {{"x", "2"}, {"y", "3"}}, "true"},
        {"lessThan", ref("x") + ref("y"), {{"x", "3"}, {"y", "3"}}, "false"},
        {"lessOrEqual", ref("x") + ref("y"), {{"x", "3"}, {"y", "3"}}, "true"},
        {"greaterThan", ref("x") + ref("y"), {{"x", "4"}, {"y", "3"}}, "true"},
        {"greaterOrEqual", ref("x") + ref("y"), {{"x", "2"}, {"y", "3"}}, "false"},
        // Two texts compare byte by byte, even when both spell numbers.
        {"equal", ref("s") + ref("t"), {{"s", "01"}, {"t", "1"}}, "false"},
        {"lessThan", ref("s") + ref("t"), {{"s", "apple"}, {"t", "banana"}}, "true"},
        // A number against a text compares numbers.
        {"equal", ref("x") + ref("s"), {{"x", "1"}, {"s", "1.0"}}, "true"},
        {"equal", ref("x") + ref("s"), {{"x", "1"}, {"s", "one"}}, "false"},
        {"lessThan", ref("x") + ref("s"), {{"x", "1"}, {"s", "one"}}, "invalid"},
        {"equal", ref("x") + ref("y"), {{"x", "2"}}, "missing"},
    };
    for (const auto& row : rows) {
        // The second argument makes the derived field boolean, so results read "true" and "false".
        // Without it the same kind of expression gives "1" and "0", as the last test of this group
        // shows.
        DerivedFieldHarness harness("<Apply function='" + std::string(row.function) + "'>" +
                                        row.arguments + "</Apply>",
                                    "boolean");
        // The arguments are added to the failure message because several rows share a function
        // name and would otherwise look alike.
        EXPECT_EQ(harness.Compute(row.values), row.expected) << row.function << row.arguments;
    }
}

// In the rows with an unusable operand the other operand is true, so it cannot settle the "and" by
// itself: "maybe" is no boolean and gives "invalid", an absent s gives "missing". Only isMissing
// and isNotMissing turn an absent field into a proper answer; isIn passes it on as "missing". A
// number can stand for a boolean, as x = 0 counts as false and "not" makes it true.
TEST(LogicFunctionsTest, ConnectivesMissingTestsAndMembership) {
    const struct {
        const char* function;
        std::string arguments;
        // Empty where the arguments are constants only, and also where a field is meant to be
        // missing.
        DerivedFieldHarness::Case values;
        const char* expected;
    } rows[] = {
        {"and", std::string(kTrue) + kTrue, {}, "true"},
        {"and", std::string(kTrue) + kFalse + kTrue, {}, "false"},
        {"or", std::string(kFalse) + kFalse, {}, "false"},
        {"or", std::string(kFalse) + kTrue, {}, "true"},
        {"not", kFalse, {}, "true"},
        {"not", ref("x"), {{"x", "0"}}, "true"},
        {"and", std::string(kTrue) + ref("s"), {{"s", "maybe"}}, "invalid"},
        {"and", std::string(kTrue) + ref("s"), {}, "missing"},
        {"isMissing", ref("x"), {}, "true"},
        {"isMissing", ref("x"), {{"x", "1"}}, "false"},
        {"isNotMissing", ref("s"), {{"s", "a"}}, "true"},
        {"isNotMissing", ref("s"), {}, "false"},
        {"isIn", ref("s") + text("a") + text("b"), {{"s", "b"}}, "true"},
        {"isIn", ref("s") + text("a") + text("b"), {{"s", "c"}}, "false"},
        {"isNotIn", ref("s") + text("a") + text("b"), {{"s", "c"}}, "true"},
        {"isIn", ref("x") + "<Constant>1</Constant><Constant>2</Constant>", {{"x", "2.0"}}, "true"},
        {"isIn", ref("s") + text("a"), {}, "missing"},
    };
    for (const auto& row : rows) {
        DerivedFieldHarness harness("<Apply function='" + std::string(row.function) + "'>" +
                                        row.arguments + "</Apply>",
                                    "boolean");
        EXPECT_EQ(harness.Compute(row.values), row.expected) << row.function << row.arguments;
    }
}

// No data type is passed to the harness here, so the field is numeric by default and the
// comparison has to be converted: 2 > 1 gives "1" and 1 > 2 gives "0".
TEST(LogicFunctionsTest, ABooleanInANumericFieldIsOneOrZero) {
    DerivedFieldHarness harness("<Apply function='greaterThan'>" + ref("x") + ref("y") +
                                "</Apply>");
    EXPECT_EQ(harness.Compute({{"x", "2"}, {"y", "1"}}), "1");
    EXPECT_EQ(harness.Compute({{"x", "1"}, {"y", "2"}}), "0");
}

} // namespace
