/*
 * Checks how a field's definition decides what its values mean: whether a value is valid, whether
 * it counts as missing, and whether an outlier is clamped. These answers combine the categories or
 * intervals, the listed invalid and missing values, the bounds held in VarStats and the outlier
 * treatment. The tests set up a field first and then run a table of values against it. Further
 * tests cover the making of values from text and the deep copy of a whole field.
 */
#include "core_interface/dictionary/ScoreDictVar.h"

#include "core_interface/dictionary/VarStats.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Var = ScoreDictVar;
constexpr double kInf = std::numeric_limits<double>::infinity();

std::unique_ptr<ScoreValue> number(double x) {
    return std::make_unique<NumericValue>(x);
}
std::unique_ptr<ScoreValue> text(const char* s) {
    return std::make_unique<StringValue>(s);
}

// Allocates statistics with an outlier range for SetVarStats. Passing the system-missing value as
// a bound leaves that side open.
VarStats* bounds(double low, double high) {
    auto* stats = new VarStats;
    stats->SetLowValue(low);
    stats->SetHighValue(high);
    return stats;
}

TEST(ScoreDictVarTest, NewFieldHasNoCategoriesAndNoPosition) {
    const Var var("age", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
    EXPECT_EQ(var.GetName(), "age");
    // The type and level are compared with plain numbers, so a change in the enumerators' values
    // shows up here. The types are 0 for numeric, 1 for string and 4 for date-time.
    EXPECT_EQ(var.GetType(), 0);
    EXPECT_EQ(var.GetMeasureLevel(), 0);
    // A new field has no category set at all, not an empty one, yet its category count can still
    // be asked for and is 0.
    EXPECT_EQ(var.GetCategorySet(), nullptr);
    EXPECT_EQ(var.GetNumCategories(), 0);
    EXPECT_EQ(var.GetCategoryEncoder(), nullptr);
    EXPECT_EQ(var.GetVarStats(), nullptr);
    EXPECT_EQ(var.GetCaseIndex(), -1);
    EXPECT_FALSE(var.IsDerived());
    EXPECT_EQ(var.GetDateTimeType(), DateTimeValue::DT_NONE);
    EXPECT_EQ(
        Var("d", Var::VAR_DATETIME, Var::ML_CONTINUOUS, DateTimeValue::DT_DATE).GetDateTimeType(),
        DateTimeValue::DT_DATE);
    EXPECT_EQ(Var("s", Var::VAR_STRING, Var::ML_NOMINAL).GetType(), 1);
    EXPECT_EQ(Var("t", Var::VAR_DATETIME, Var::ML_CONTINUOUS).GetType(), 4);
}

// The first category decides the set's origin: DeclareCategory creates a set with state 1 that
// refuses later additions, and AddCategory one with state 2 that may grow.
TEST(ScoreDictVarTest, DeclaredCategoriesAreCompleteModelCategoriesGrow) {
    Var declared("colour", Var::VAR_STRING, Var::ML_NOMINAL);
    // True for a categorical field without declared categories. It turns false once one is
    // declared, but stays true when categories are added by AddCategory.
    EXPECT_TRUE(declared.UsesDeclaredCategories());
    EXPECT_TRUE(declared.DeclareCategory(new StringValue("red"), "Red"));
    EXPECT_FALSE(declared.UsesDeclaredCategories());
    EXPECT_EQ(declared.GetCategorySet()->GetState(), 1);
    EXPECT_FALSE(declared.AddCategory(new StringValue("blue"), ""));
    EXPECT_EQ(declared.GetNumCategories(), 1);

    Var open("grade", Var::VAR_NUMERIC, Var::ML_ORDINAL);
    EXPECT_TRUE(open.AddCategory(new NumericValue(3.0), "3"));
    EXPECT_TRUE(open.UsesDeclaredCategories());
    EXPECT_EQ(open.GetCategorySet()->GetState(), 2);
    // A value of another kind never becomes a category.
    EXPECT_FALSE(open.AddCategory(new StringValue("3"), "3"));
    EXPECT_EQ(open.GetNumCategories(), 1);

    Var continuous("x", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
    EXPECT_FALSE(continuous.UsesDeclaredCategories());
    // A continuous field refuses categories, and the refused call must not leave an empty set
    // behind.
    EXPECT_FALSE(continuous.AddCategory(new NumericValue(1.0), "1"));
    EXPECT_EQ(continuous.GetCategorySet(), nullptr);
}

// With a set, a value must be one of its categories and not be marked invalid. Without a set,
// every text passes except those marked invalid.
TEST(ScoreDictVarTest, ValidValuesOfCategoricalFields) {
    Var colour("colour", Var::VAR_STRING, Var::ML_NOMINAL);
    Var anyColour("anyColour", Var::VAR_STRING, Var::ML_NOMINAL);
    colour.DeclareCategory(new StringValue("red"), "");
    colour.DeclareCategory(new StringValue("blue"), "");
    // "blue" is both a category and an invalid value; the invalid mark wins.
    colour.AddInvalidValue(new StringValue("blue"));
    anyColour.AddInvalidValue(new StringValue("grey"));
    const struct {
        const char* name;
        const Var& var;
        std::unique_ptr<ScoreValue> value;
        bool valid;
    } rows[] = {
        {"category", colour, text("red"), true},
        {"not a category", colour, text("green"), false},
        {"category marked invalid", colour, text("blue"), false},
        {"number for a text field", colour, number(1.0), false},
        {"no set accepts every text", anyColour, text("green"), true},
        {"no set, invalid Value", anyColour, text("grey"), false},
        {"no set, wrong kind", anyColour, number(2.0), false},
        {"null", colour, nullptr, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.var.IsValidValue(row.value.get()), row.valid) << row.name;
}

// A number must be finite, lie in one of the intervals if there are some, and not be listed as
// invalid.
TEST(ScoreDictVarTest, ValidValuesOfContinuousFields) {
    Var free("free", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
    Var bounded("bounded", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
    // Together with the next interval this allows 0 <= x < 10 and x > 20. So 0 is valid, while 10,
    // 15 and 20 are not.
    bounded.AddInterval({Var::CLOSED_OPEN, 0.0, 10.0});
    bounded.AddInterval({Var::OPEN_CLOSED, 20.0, kInf});
    // Lies inside the first interval, so its refusal can come from the invalid list alone.
    bounded.AddInvalidValue(new NumericValue(5.0));
    const struct {
        const char* name;
        const Var& var;
        double x;
        bool valid;
    } rows[] = {
        {"any number without intervals", free, -1e300, true},
        {"infinity without intervals", free, kInf, false},
        {"minus infinity", free, -kInf, false},
        {"NaN", free, std::nan(""), false},
        {"closed left end", bounded, 0.0, true},
        {"open right end", bounded, 10.0, false},
        {"between intervals", bounded, 15.0, false},
        {"open left end", bounded, 20.0, false},
        {"second interval", bounded, 1e9, true},
        {"inside but invalid Value", bounded, 5.0, false},
        {"below", bounded, -0.5, false},
    };
    for (const auto& row : rows) {
        const NumericValue value(row.x);
        EXPECT_EQ(row.var.IsValidValue(&value), row.valid) << row.name;
    }
    // A text that reads as a number is not converted: the kind of the value must match the field.
    const StringValue word("7");
    EXPECT_FALSE(free.IsValidValue(&word));
    const DateTimeValue day;
    EXPECT_FALSE(free.IsValidValue(&day)) << "a date-time is not a number of a numeric field";
    EXPECT_FALSE(free.IsValidValue(nullptr));
}

TEST(ScoreDictVarTest, DateTimeIntervalsAndBoundsUseTheFieldsUnit) {
    // A dateDaysSince[1970] field valid from day 10 to day 20.
    Var date("date", Var::VAR_DATETIME, Var::ML_CONTINUOUS, DateTimeValue::DT_DATE_DAYS_SINCE_1970);
    // The interval and the low bound are in days, while DateTimeValue is built here from seconds.
    // Day 11 is 950400 seconds and must be turned back into 11 before it is compared; taken as
    // seconds, it would lie far outside 10 to 20.
    date.AddInterval({Var::CLOSED_CLOSED, 10.0, 20.0});
    auto* stats = new VarStats;
    stats->SetLowValue(12.0);
    date.SetVarStats(stats);
    date.SetOutlierTreatment(Var::OUTLIER_AS_MISSING);
    const DateTimeValue day11(11 * 86400.0), day25(25 * 86400.0), day15(15 * 86400.0);
    EXPECT_TRUE(date.IsValidValue(&day11));
    EXPECT_FALSE(date.IsValidValue(&day25));
    // Day 11 is inside the interval and therefore valid, but below the low bound of 12, so it is
    // also missing. Validity and missingness are separate questions.
    EXPECT_TRUE(date.IsMissingValue(&day11));
    EXPECT_FALSE(date.IsMissingValue(&day15));
}

// The closure decides about the two end points alone: 1.5 is inside and 0.5 outside for each of
// the four kinds.
TEST(ScoreDictVarTest, IntervalClosures) {
    const struct {
        Var::Closure closure;
        bool left, right;
    } rows[] = {
        {Var::OPEN_OPEN, false, false},
        {Var::OPEN_CLOSED, false, true},
        {Var::CLOSED_OPEN, true, false},
        {Var::CLOSED_CLOSED, true, true},
    };
    for (const auto& row : rows) {
        const Var::Interval interval{row.closure, 1.0, 2.0};
        EXPECT_EQ(interval.Contains(1.0), row.left) << row.closure;
        EXPECT_EQ(interval.Contains(2.0), row.right) << row.closure;
        EXPECT_TRUE(interval.Contains(1.5)) << row.closure;
        EXPECT_FALSE(interval.Contains(0.5)) << row.closure;
    }
}

// A value is missing when it is null, system-missing or declared missing, or when it lies outside
// the bounds under OUTLIER_AS_MISSING. With bounds 0 to 10, the value 10.5 is missing but 10 is
// not, as the bounds themselves belong to the range.
TEST(ScoreDictVarTest, MissingValues) {
    Var plain("plain", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
    plain.AddMissingValue(new NumericValue(-1.0));
    Var asMissing("asMissing", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
    asMissing.SetVarStats(bounds(0.0, 10.0));
    asMissing.SetOutlierTreatment(Var::OUTLIER_AS_MISSING);
    Var asExtreme("asExtreme", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
    asExtreme.SetVarStats(bounds(0.0, 10.0));
    // Under this treatment an outlier is still a usable value, so 11 must not be reported as
    // missing.
    asExtreme.SetOutlierTreatment(Var::OUTLIER_AS_EXTREME);
    Var lowOnly("lowOnly", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
    // The high bound is not set. If the system-missing number were compared as a real bound, large
    // values such as 1e300 could be judged wrongly.
    lowOnly.SetVarStats(bounds(0.0, NumericValue::GetSysmisValue()));
    lowOnly.SetOutlierTreatment(Var::OUTLIER_AS_MISSING);
    Var colour("colour", Var::VAR_STRING, Var::ML_NOMINAL);
    colour.AddMissingValue(new StringValue("NA"));
    // Nothing declared: the test takes the field's short path.
    Var bare("bare", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
    const struct {
        const char* name;
        const Var& var;
        std::unique_ptr<ScoreValue> value;
        bool missing;
    } rows[] = {
        {"null", plain, nullptr, true},
        {"system-missing", plain, number(NumericValue::GetSysmisValue()), true},
        {"declared missing Value", plain, number(-1.0), true},
        {"ordinary number", plain, number(3.0), false},
        {"outside bounds as missing", asMissing, number(10.5), true},
        {"below bounds as missing", asMissing, number(-0.5), true},
        {"bound itself", asMissing, number(10.0), false},
        {"outside bounds as extreme", asExtreme, number(11.0), false},
        {"only the given bound counts", lowOnly, number(1e300), false},
        {"below the given bound", lowOnly, number(-1.0), true},
        {"declared missing text", colour, text("NA"), true},
        {"other text", colour, text("red"), false},
        {"null, nothing declared", bare, nullptr, true},
        {"system-missing, nothing declared", bare, number(NumericValue::GetSysmisValue()), true},
        {"number, nothing declared", bare, number(-1.0), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.var.IsMissingValue(row.value.get()), row.missing) << row.name;
}

// Walks one field through its settings: without bounds, with bounds alone, as extreme values and
// as missing values. A number is changed in the third setting only.
TEST(ScoreDictVarTest, OutlierClampOnlyAsExtremeValues) {
    Var var("x", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
    EXPECT_EQ(var.ApplyOutlierTreatment(99.0), 99.0);
    var.SetVarStats(bounds(-1.0, 1.0));
    // Bounds without a treatment must not clamp.
    EXPECT_EQ(var.ApplyOutlierTreatment(99.0), 99.0);
    var.SetOutlierTreatment(Var::OUTLIER_AS_EXTREME);
    // With bounds -1 and 1, 99 becomes 1 and -99 becomes -1, while 0.5 and the bound 1 stay as
    // they are. Minus infinity is clamped like other low outliers.
    const struct {
        double in, out;
    } rows[] = {{99.0, 1.0}, {-99.0, -1.0}, {0.5, 0.5}, {1.0, 1.0}, {-kInf, -1.0}};
    for (const auto& row : rows)
        EXPECT_EQ(var.ApplyOutlierTreatment(row.in), row.out) << row.in;
    var.SetOutlierTreatment(Var::OUTLIER_AS_MISSING);
    // Under OUTLIER_AS_MISSING the number comes back unchanged, because IsMissingValue is what
    // reports such a value.
    EXPECT_EQ(var.ApplyOutlierTreatment(99.0), 99.0);
}

// The field's type decides how a text is read. Numbers and dates come back in canonical form, so
// "2.50" gives "2.5" and a date gains its midnight time, while a string keeps its blanks. An
// unreadable text gives null.
TEST(ScoreDictVarTest, CreateValueByFieldType) {
    const Var numeric("n", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
    const Var string("s", Var::VAR_STRING, Var::ML_NOMINAL);
    const Var dateTime("d", Var::VAR_DATETIME, Var::ML_CONTINUOUS, DateTimeValue::DT_DATE);
    const struct {
        const char* name;
        const Var& var;
        const char* text;
        bool made;
        ScoreValue::ValueType type;
        const char* back;
    } rows[] = {
        {"number", numeric, "2.50", true, ScoreValue::VAL_NUMERIC, "2.5"},
        {"not a number", numeric, "two", false, ScoreValue::VAL_NUMERIC, ""},
        {"text", string, " two ", true, ScoreValue::VAL_STRING, " two "},
        {"date", dateTime, "1970-01-02", true, ScoreValue::VAL_DATETIME, "1970-01-02T00:00:00"},
        {"not a date", dateTime, "someday", false, ScoreValue::VAL_DATETIME, ""},
    };
    for (const auto& row : rows) {
        // CreateValue hands over a new value, which the caller must free.
        std::unique_ptr<ScoreValue> value(row.var.CreateValue(row.text));
        ASSERT_EQ(value != nullptr, row.made) << row.name;
        // The refusal was expected if the check above passed, and there is no value to look into.
        if (!value)
            continue;
        EXPECT_EQ(value->GetType(), row.type) << row.name;
        EXPECT_EQ(value->GetString(), row.back) << row.name;
        EXPECT_TRUE(row.var.IsValidValue(value.get())) << row.name;
    }
}

// Fills each owned part of a field, then changes the original after cloning to show that the two
// share nothing that was touched.
TEST(ScoreDictVarTest, CloneIsDeep) {
    Var var("colour", Var::VAR_STRING, Var::ML_NOMINAL);
    var.DeclareCategory(new StringValue("red"), "Red");
    auto* encoder = new CategoryEncoder;
    encoder->AddCategory("red");
    var.SetCategoryEncoder(encoder);
    auto* stats = new VarStats;
    const StringValue replacement("red");
    stats->SetMissingReplacement(&replacement);
    var.SetVarStats(stats);
    var.AddMissingValue(new StringValue("NA"));
    var.SetCaseIndex(4);
    var.SetOutlierTreatment(Var::OUTLIER_AS_MISSING);

    std::unique_ptr<Var> clone(var.Clone());
    // These changes must come after the clone is made. The clone keeps case index 4 and its single
    // encoder category, while the original now has index 0 and two categories.
    var.SetCaseIndex(0);
    var.GetCategoryEncoder()->AddCategory("blue");
    EXPECT_EQ(clone->GetName(), "colour");
    EXPECT_EQ(clone->GetCaseIndex(), 4);
    EXPECT_EQ(clone->GetOutlierTreatment(), Var::OUTLIER_AS_MISSING);
    // Two distinct sets are needed, since each field owns its own; equal content alone would not
    // prove a deep copy.
    ASSERT_NE(clone->GetCategorySet(), var.GetCategorySet());
    EXPECT_EQ(clone->GetCategorySet()->GetState(), 1);
    EXPECT_EQ(clone->GetCategorySet()->GetCategories()[0].GetLabel(), "Red");
    EXPECT_EQ(clone->GetCategoryEncoder()->GetNumCategories(), 1);
    EXPECT_EQ(clone->GetVarStats()->GetMissingReplacement()->GetString(), "red");
    const StringValue na("NA");
    EXPECT_TRUE(clone->IsMissingValue(&na));
}

} // namespace
