/*
 * Checks how a reference finds its field's value in a case, and when a replacement is given
 * instead. The first two tests build references by hand over small records; the last runs whole
 * expressions to tell an invalid derived field from a missing one.
 */
#include "core_interface/transformations/FieldRefExpression.h"

#include "DerivedFieldHarness.h"

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FieldRefExpressionTest, ReadsTheFieldByBoundPositionElseByName) {
    ScoreDictVar age("age", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    // Null as the second argument means that there is no mapMissingTo value.
    const FieldRefExpression ref(&age, nullptr);
    BaseCaseRecord record(std::vector<std::string>{"id", "age"});
    record.SetNumber(1, 33.0);
    // No position is bound yet, so "age" is found by name. Comparing addresses shows that the
    // record's own value is returned, not a copy.
    EXPECT_EQ(ref.Evaluate(&record), record.GetValue(1));
    age.SetCaseIndex(1);
    EXPECT_EQ(ref.Evaluate(&record), record.GetValue(1));
    // A record that is not indexed is read by name only.
    BaseCaseRecord byName(std::vector<std::string>{"age", "id"}, false);
    // The columns are swapped here: age is still bound to position 1, which is "id" in this
    // record, so using the position would miss the 12 in slot 0.
    byName.SetNumber(0, 12.0);
    EXPECT_EQ(ref.Evaluate(&byName)->GetDouble(), 12.0);
    EXPECT_EQ(ref.Evaluate(nullptr), nullptr);
}

TEST(FieldRefExpressionTest, MapMissingToStandsInForAbsentAndMissingValues) {
    ScoreDictVar colour("colour", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
    // Declares "?" as a missing value of the field, so a record that holds it is treated like one
    // with no value at all.
    colour.AddMissingValue(new StringValue("?"));
    const FieldRefExpression plain(&colour, nullptr);
    const FieldRefExpression mapped(&colour, new StringValue("grey"));
    BaseCaseRecord record(std::vector<std::string>{"colour"});
    EXPECT_EQ(plain.Evaluate(&record), nullptr);
    EXPECT_EQ(mapped.Evaluate(&record)->GetString(), "grey");
    record.SetString(0, "?");
    EXPECT_EQ(plain.Evaluate(&record), nullptr);
    EXPECT_EQ(mapped.Evaluate(&record)->GetString(), "grey");
    record.SetString(0, "red");
    EXPECT_EQ(mapped.Evaluate(&record)->GetString(), "red");

    // The clone must keep the replacement value, yet still refer to the same field object, as the
    // collected input shows.
    const std::unique_ptr<DerivedExpression> copy = mapped.Clone();
    record.SetAbsent(0);
    EXPECT_EQ(copy->Evaluate(&record)->GetString(), "grey");
    std::vector<const ScoreDictVar*> inputs;
    copy->CollectInputs(inputs);
    EXPECT_EQ(inputs, std::vector<const ScoreDictVar*>{&colour});
}

TEST(FieldRefExpressionTest, AnInvalidDerivedFieldStaysInvalid) {
    // e = x / y; mapMissingTo stands in for a missing e only.
    const std::string e = "<DerivedField name='e' optype='continuous' dataType='double'>"
                          "<Apply function='/'><FieldRef field='x'/><FieldRef field='y'/></Apply>"
                          "</DerivedField>";
    // The third argument adds e as a further derived field for the tested expression to refer to.
    DerivedFieldHarness harness("<FieldRef field='e' mapMissingTo='0'/>", "double", e);
    EXPECT_EQ(harness.Compute({{"x", "3"}, {"y", "2"}}), "1.5");
    EXPECT_EQ(harness.Compute({{"x", "3"}}), "0");
    // 3 / 0 makes e invalid. Replacing it with 0 would hide the failed division behind an ordinary
    // number.
    EXPECT_EQ(harness.Compute({{"x", "3"}, {"y", "0"}}), "invalid");
}

} // namespace
