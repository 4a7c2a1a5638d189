// Apply's own handling of missing and invalid results (mapMissingTo,
// defaultValue, invalidValueTreatment) and "if", which computes only the
// branch it takes.

#include "DerivedFieldHarness.h"

#include "core_interface/errors/ErrorFormater.h"

#include <gtest/gtest.h>

namespace {

using Errors = ScoreContext::ErrorFormater;

// Builds x / y with the given text placed inside the Apply tag, so attributes must be complete
// name='value' pairs or empty. Two operands let the rows reach both kinds of failure: y = 0 gives
// an invalid result, and leaving x or y out of the case gives a missing one.
std::string divide(const std::string& attributes) {
    return "<Apply function='/' " + attributes +
           "><FieldRef field='x'/><FieldRef field='y'/></Apply>";
}

// Each row pairs an expression with one case and the text that the harness should report. The
// words "missing" and "invalid" stand for the two outcomes without a value, and the rows keep them
// apart because mapMissingTo and defaultValue answer to missing, while invalidValueTreatment
// answers to invalid. With asMissing the two combine: 1 / 0 is invalid, becomes missing, and
// defaultValue='-1' then turns it into -1.
TEST(ApplyExpressionTest, MissingAndInvalidResultsFollowTheApplyAttributes) {
    const struct {
        std::string expression;
        DerivedFieldHarness::Case values;
        const char* expected;
    } rows[] = {
        {divide(""), {{"x", "1"}, {"y", "0"}}, "invalid"},
        {divide("invalidValueTreatment='returnInvalid'"), {{"x", "1"}, {"y", "0"}}, "invalid"},
        {divide("invalidValueTreatment='asMissing'"), {{"x", "1"}, {"y", "0"}}, "missing"},
        {divide("invalidValueTreatment='asMissing' defaultValue='-1'"),
         {{"x", "1"}, {"y", "0"}},
         "-1"},
        // asIs passes on the number the division gave to the expression
        // around it; a derived field refuses a value that is no number.
        {"<Apply function='threshold'>" + divide("invalidValueTreatment='asIs'") +
             "<Constant>0</Constant></Apply>",
         {{"x", "1"}, {"y", "0"}},
         "1"},
        {divide("invalidValueTreatment='asIs'"), {{"x", "1"}, {"y", "0"}}, "invalid"},
        {divide("invalidValueTreatment='asIs'"), {{"x", "a"}, {"y", "0"}}, "invalid"},
        {divide("mapMissingTo='7'"), {{"x", "1"}}, "7"},
        {divide("mapMissingTo='7'"), {{"x", "1"}, {"y", "4"}}, "0.25"},
        {divide("defaultValue='5'"), {{"x", "1"}}, "5"},
        // mapMissingTo comes first when an argument is missing.
        {divide("mapMissingTo='7' defaultValue='5'"), {{"y", "1"}}, "7"},
        // An aggregate leaves missing arguments out, so only a missing
        // result brings in defaultValue.
        {"<Apply function='sum' mapMissingTo='7' defaultValue='5'><FieldRef field='x'/>"
         "<FieldRef field='y'/></Apply>",
         {{"x", "2"}},
         "2"},
        {"<Apply function='sum' mapMissingTo='7' defaultValue='5'><FieldRef field='x'/>"
         "<FieldRef field='y'/></Apply>",
         {},
         "5"},
        // An invalid argument makes the result invalid, then treated.
        {"<Apply function='abs' invalidValueTreatment='asMissing' defaultValue='0'>" + divide("") +
             "</Apply>",
         {{"x", "1"}, {"y", "0"}},
         "0"},
        {"<Apply function='isMissing'>" + divide("") + "</Apply>",
         {{"x", "1"}, {"y", "0"}},
         "invalid"},
    };
    for (const auto& row : rows) {
        // A new harness for each row keeps a value computed for one expression from showing up in
        // the next.
        DerivedFieldHarness harness(row.expression);
        EXPECT_EQ(harness.Compute(row.values), row.expected) << row.expression;
    }
}

// Division by zero serves as the probe: if the branch not taken were computed and its result
// counted, x = -3 with y = 0 would come out invalid instead of -1.
TEST(ApplyExpressionTest, IfComputesOnlyTheBranchItTakes) {
    // The condition is x > 0. With x missing the condition is missing too, and the whole "if" is
    // then missing rather than falling to the else branch.
    const std::string condition =
        "<Apply function='greaterThan'><FieldRef field='x'/><Constant>0</Constant></Apply>";
    const std::string withElse =
        "<Apply function='if'>" + condition + divide("") + "<Constant>-1</Constant></Apply>";
    // With no third argument a false condition has nothing to give, so x = -3 yields missing even
    // though -3 / 2 could be computed.
    const std::string withoutElse = "<Apply function='if'>" + condition + divide("") + "</Apply>";
    const struct {
        // A reference, so the rows point at the strings built above, which have to outlive the
        // table.
        const std::string& expression;
        DerivedFieldHarness::Case values;
        const char* expected;
    } rows[] = {
        {withElse, {{"x", "3"}, {"y", "2"}}, "1.5"},
        {withElse, {{"x", "3"}, {"y", "0"}}, "invalid"},
        // The division by zero is in the branch not taken.
        {withElse, {{"x", "-3"}, {"y", "0"}}, "-1"},
        {withElse, {}, "missing"},
        {withoutElse, {{"x", "-3"}, {"y", "2"}}, "missing"},
    };
    for (const auto& row : rows) {
        DerivedFieldHarness harness(row.expression);
        EXPECT_EQ(harness.Compute(row.values), row.expected) << row.expression;
    }
    // A text field can serve as the condition when its text reads as a boolean: "true" takes the
    // first branch. Other text, such as "perhaps", makes the result invalid, neither false nor
    // missing.
    DerivedFieldHarness text("<Apply function='if'><FieldRef field='s'/><Constant>1</Constant>"
                             "<Constant>2</Constant></Apply>");
    EXPECT_EQ(text.Compute({{"s", "true"}}), "1");
    EXPECT_EQ(text.Compute({{"s", "perhaps"}}), "invalid");
}

// Here the expression itself is refused, so no case is computed. Besides the code, each row gives
// the piece of the expression that the error has to name: the function, the attribute value or the
// field.
TEST(ApplyExpressionTest, RefusesUnknownFunctionsAndAttributeValuesByName) {
    const struct {
        std::string expression;
        long code;
        const char* named;
    } rows[] = {
        {"<Apply function='median'><FieldRef field='x'/></Apply>", Errors::ERR_UNKNOWN_FUNCTION,
         "median"},
        {"<Apply function='if'><FieldRef field='x'/></Apply>", Errors::ERR_ARGUMENT_COUNT, "if"},
        {divide("invalidValueTreatment='asZero'"), Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE, "asZero"},
        {divide("mapMissingTo='none'"), Errors::ERR_NOT_A_NUMBER, "none"},
        {"<Apply function='abs'><FieldRef field='w'/></Apply>", Errors::ERR_UNKNOWN_FIELD_REFERENCE,
         "w"},
    };
    for (const auto& row : rows) {
        const auto error = DerivedFieldHarness::Refusal(row.expression);
        // The error is dereferenced below, so the test must stop here if the expression was
        // accepted.
        ASSERT_TRUE(error) << row.expression;
        EXPECT_EQ(error->GetErrorCode(), row.code) << row.expression;
        // The first parameter carries the offending name, so its position in the list matters to
        // this check.
        EXPECT_EQ(error->GetParameters()[0], row.named) << row.expression;
    }
}

TEST(ApplyExpressionTest, RefusesNestingDeeperThanTheLimit) {
    // Wraps x in the given number of abs calls, from the inside out: nested(2) is abs(abs(x)). The
    // field reference at the centre is not counted as a level.
    const auto nested = [](int levels) {
        std::string xml = "<FieldRef field='x'/>";
        for (int i = 0; i < levels; ++i)
            xml = "<Apply function='abs'>" + xml + "</Apply>";
        return xml;
    };
    // Both sides of the limit are tested: 100 nested Apply elements still compute, with the
    // innermost turning -2 into 2 and the others leaving it alone, while 101 are refused.
    DerivedFieldHarness allowed(nested(100));
    EXPECT_EQ(allowed.Compute({{"x", "-2"}}), "2");
    const auto error = DerivedFieldHarness::Refusal(nested(101));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetErrorCode(), Errors::ERR_BAD_EXPRESSION);
}

} // namespace
