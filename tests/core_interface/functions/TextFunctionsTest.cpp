// uppercase, lowercase, substring, trimBlanks, concat, replace, matches and
// formatNumber, with the examples of their PMML definitions
// (substring("aBc", 2, 1) is "B", replace("BBBB", "B+", "c") is "c",
// formatNumber(2, "%3d") is "  2").

#include "DerivedFieldHarness.h"

#include "core_interface/errors/ErrorFormater.h"

#include <gtest/gtest.h>

namespace {

using Errors = ScoreContext::ErrorFormater;

// The value is placed in the XML unescaped, so a pattern used here must not contain < or &.
std::string text(const std::string& value) {
    return "<Constant dataType='string'>" + value + "</Constant>";
}

// Takes text so that a row controls the exact spelling, such as "1.5" or "1e300". The type is
// double even for whole numbers, yet concat has to write 2 as "2", which makes "a2b".
std::string number(const char* value) {
    return std::string("<Constant dataType='double'>") + value + "</Constant>";
}

// The one field these tests read. An argument built from it is known only when a case is computed,
// while text() and number() arguments are known as soon as the expression is read.
const std::string kS = "<FieldRef field='s'/>";
// A long text, and one on which ^(a+)+$ backtracks exponentially.
const std::string kLongText(100000, 'a');
// The final "!" makes the match fail, but only after the 40 letters have been split into groups in
// every way, about 2 to the power 39 of them. The rows expect "invalid", so the matcher has to
// give up instead of running on.
const std::string kBacktracking = std::string(40, 'a') + "!";

// Substring positions start at 1: position 0, a negative length or a fraction is "invalid", while
// a start past the end gives an empty text and a length that is too long stops at the end, as (2,
// 10) on "aBc" gives "Bc". The bytes C3 A9 are one UTF-8 character, which uppercase leaves as it
// is and substring counts once. With %d, formatNumber cuts the fraction off, so -2.7 prints as -2,
// and 1e300 fits no integer and is "invalid".
TEST(TextFunctionsTest, ComputesAsDefined) {
    const struct {
        const char* function;
        std::string arguments;
        // The long texts are passed as c_str() pointers, which stay valid because the strings are
        // constants that live as long as the program.
        DerivedFieldHarness::Case values;
        const char* expected;
    } rows[] = {
        {"uppercase", kS, {{"s", "aBc"}}, "ABC"},
        {"lowercase", kS, {{"s", "aBc"}}, "abc"},
        {"uppercase", kS, {{"s", "\xC3\xA9t\xC3\xA9"}}, "\xC3\xA9T\xC3\xA9"},
        {"substring", kS + number("2") + number("1"), {{"s", "aBc"}}, "B"},
        {"substring", kS + number("2") + number("10"), {{"s", "aBc"}}, "Bc"},
        {"substring", kS + number("5") + number("1"), {{"s", "aBc"}}, ""},
        // Characters, not bytes.
        {"substring", kS + number("2") + number("2"), {{"s", "h\xC3\xA9llo"}}, "\xC3\xA9l"},
        {"substring", kS + number("0") + number("1"), {{"s", "aBc"}}, "invalid"},
        {"substring", kS + number("1") + number("-1"), {{"s", "aBc"}}, "invalid"},
        {"substring", kS + number("1.5") + number("1"), {{"s", "aBc"}}, "invalid"},
        {"trimBlanks", kS, {{"s", "  a Bc \t"}}, "a Bc"},
        {"trimBlanks", kS, {{"s", "   "}}, ""},
        {"concat", kS + number("2") + text("b"), {{"s", "a"}}, "a2b"},
        {"concat", kS + text("b"), {}, "missing"},
        {"replace", kS + text("B+") + text("c"), {{"s", "BBBB"}}, "c"},
        {"replace", kS + text("(B)") + text("[$1]"), {{"s", "aBcB"}}, "a[B]c[B]"},
        {"matches", kS + text("B"), {{"s", "aBc"}}, "true"},
        {"matches", kS + text("^B"), {{"s", "aBc"}}, "false"},
        {"matches", kS + text("a$"), {{"s", kLongText.c_str()}}, "true"},
        {"matches", kS + text("^(a+)+$"), {{"s", kBacktracking.c_str()}}, "invalid"},
        {"replace", kS + text("^(a+)+$") + text("b"), {{"s", kBacktracking.c_str()}}, "invalid"},
        {"replace",
         kS + text("a") + text("bb"),
         {{"s", "aaaaaaaaaaaaaaaaaaaaaaaaa"}},
         "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
        {"matches", kS + text("."), {{"s", "\xFF"}}, "invalid"},
        {"formatNumber", number("2") + text("%3d"), {}, "  2"},
        {"formatNumber", number("3.14159") + text("%.2f"), {}, "3.14"},
        {"formatNumber", number("-2.7") + text("n=%d%%"), {}, "n=-2%"},
        {"formatNumber", number("255") + text("%x"), {}, "ff"},
        {"formatNumber", number("1e300") + text("%d"), {}, "invalid"},
        {"formatNumber", number("2") + kS, {{"s", "%n"}}, "invalid"},
        {"formatNumber", kS + text("%d"), {{"s", "two"}}, "invalid"},
        {"uppercase", kS, {}, "missing"},
    };
    for (const auto& row : rows) {
        // With "string" as the type the result comes back as text, so an empty result is "" and
        // can be told from "missing", and a match reads "true" or "false".
        DerivedFieldHarness harness("<Apply function='" + std::string(row.function) + "'>" +
                                        row.arguments + "</Apply>",
                                    "string");
        EXPECT_EQ(harness.Compute(row.values), row.expected) << row.function << row.arguments;
    }
}

// These patterns are constants, so they are refused when the expression is read, before there is a
// case. The same kind of mistake arriving through a field, like "%n" in s in the test above, can
// only make that one result "invalid".
TEST(TextFunctionsTest, RefusesAConstantPatternThatCanNeverWork) {
    const struct {
        const char* function;
        // A format must take exactly one number: "%s" wants a text, "%d%d" wants two numbers and
        // "100%" ends in an unfinished conversion. The two regular expressions leave a bracket
        // open.
        std::string arguments;
    } rows[] = {
        {"replace", kS + text("(") + text("x")},       {"matches", kS + text("[a")},
        {"formatNumber", number("1") + text("%s")},    {"formatNumber", number("1") + text("%d%d")},
        {"formatNumber", number("1") + text("%123d")}, {"formatNumber", number("1") + text("100%")},
    };
    for (const auto& row : rows) {
        const auto error = DerivedFieldHarness::Refusal(
            "<Apply function='" + std::string(row.function) + "'>" + row.arguments + "</Apply>",
            "string");
        // Stops the test here on a null, since the next line dereferences error.
        ASSERT_TRUE(error) << row.arguments;
        EXPECT_EQ(error->GetErrorCode(), Errors::ERR_BAD_EXPRESSION) << row.arguments;
    }
}

} // namespace
