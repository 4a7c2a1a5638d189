/*
 * Checks the record that holds the values of one case, one slot for each dictionary field or given
 * name. A slot is written by number and read by number, by name or through the array of all
 * values, and these views have to agree. The type of the field decides how a text is converted and
 * whether a number is clamped, and a null pointer stands for an absent value. Records are meant to
 * be filled again row after row, so the tests also check which value objects survive that.
 */
#include "core_interface/records/BaseCaseRecord.h"

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/dictionary/VarStats.h"

#include <gtest/gtest.h>

namespace {

using Var = ScoreDictVar;

class BaseCaseRecordTest : public ::testing::Test {
protected:
    // The order of the AddVar calls fixes the slots the tests use as plain numbers: age 0, colour
    // 1, when 2, clamped 3. A new field belongs at the end, and the expected slot counts of 4
    // change with it.
    BaseCaseRecordTest() {
        auto* clamped = new Var("clamped", Var::VAR_NUMERIC, Var::ML_CONTINUOUS);
        auto* stats = new VarStats;
        stats->SetLowValue(0.0);
        stats->SetHighValue(1.0);
        clamped->SetVarStats(stats);
        // Clamping takes both the bounds set above and this treatment: with 0 and 1 as bounds, 7
        // becomes 1 and -7 becomes 0.
        clamped->SetOutlierTreatment(Var::OUTLIER_AS_EXTREME);
        dictionary.AddVar("age", new Var("age", Var::VAR_NUMERIC, Var::ML_CONTINUOUS));
        dictionary.AddVar("colour", new Var("colour", Var::VAR_STRING, Var::ML_NOMINAL));
        dictionary.AddVar(
            "when", new Var("when", Var::VAR_DATETIME, Var::ML_CONTINUOUS, DateTimeValue::DT_DATE));
        dictionary.AddVar("clamped", clamped);
    }

    // Built anew for each test. As a member of the fixture it outlives the records, which are
    // locals of the tests.
    BaseDictionary dictionary;
};

TEST_F(BaseCaseRecordTest, LayoutFollowsDictionaryAndStartsAbsent) {
    const BaseCaseRecord record(dictionary);
    EXPECT_TRUE(record.IsIndexed());
    EXPECT_EQ(record.GetNumSlots(), 4);
    EXPECT_EQ(record.GetIndex("colour"), 1);
    EXPECT_EQ(record.GetIndex("unknown"), -1);
    EXPECT_EQ(record.GetName(2), "when");
    for (ScoreValue* value : record.GetValues())
        EXPECT_EQ(value, nullptr);
    // A slot out of range gives null instead of failing. -1 is also what GetIndex returns for an
    // unknown name, so its result can be passed on unchecked.
    EXPECT_EQ(record.GetValue(-1), nullptr);
    EXPECT_EQ(record.GetValue(4), nullptr);
    EXPECT_EQ(record.GetValue("unknown"), nullptr);
    // The same dictionary can back a record that is not indexed; the second argument alone decides
    // that.
    EXPECT_FALSE(BaseCaseRecord(dictionary, false).IsIndexed());
}

// The rows share one record, so slots are overwritten with values of another type: slot 0 first
// holds the number 42 and then the text "forty". A failed conversion returns false but still keeps
// the text. Clamping is no failure and returns true.
TEST_F(BaseCaseRecordTest, SetTextConvertsByFieldType) {
    BaseCaseRecord record(dictionary);
    const struct {
        const char* name;
        int slot;
        const char* text;
        bool converted;
        ScoreValue::ValueType type;
        // The value read back as text, which may differ from what went in: " 42 " loses its blanks
        // and a date gains the time 00:00:00.
        const char* back;
    } rows[] = {
        {"number", 0, " 42 ", true, ScoreValue::VAL_NUMERIC, "42"},
        {"not a number stays text", 0, "forty", false, ScoreValue::VAL_STRING, "forty"},
        {"text", 1, "red", true, ScoreValue::VAL_STRING, "red"},
        {"date", 2, "1970-01-03", true, ScoreValue::VAL_DATETIME, "1970-01-03T00:00:00"},
        {"not a date stays text", 2, "1970-02-30", false, ScoreValue::VAL_STRING, "1970-02-30"},
        {"clamped above", 3, "7", true, ScoreValue::VAL_NUMERIC, "1"},
        {"clamped below", 3, "-7", true, ScoreValue::VAL_NUMERIC, "0"},
        {"inside bounds", 3, "0.25", true, ScoreValue::VAL_NUMERIC, "0.25"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(record.SetText(row.slot, row.text), row.converted) << row.name;
        const ScoreValue* value = record.GetValue(row.slot);
        ASSERT_NE(value, nullptr) << row.name;
        EXPECT_EQ(value->GetType(), row.type) << row.name;
        EXPECT_EQ(value->GetString(), row.back) << row.name;
        // Pointers are compared, so the array and the lookup by name must give the very same
        // object and not an equal copy.
        EXPECT_EQ(record.GetValues()[row.slot], value) << row.name;
        EXPECT_EQ(record.GetValue(record.GetName(row.slot)), value) << row.name;
    }
    // The field refuses a text kept for a number.
    record.SetText(0, "forty");
    EXPECT_FALSE(dictionary.GetVar("age")->IsValidValue(record.GetValue(0)));
    // Slot 9 does not exist in a record of four, so nothing is stored and the call reports false.
    EXPECT_FALSE(record.SetText(9, "1"));
}

// The pointers taken here are compared by address later on, so a record that allocates a new value
// for each row fails even if the contents are right.
TEST_F(BaseCaseRecordTest, ReusesValueObjectsFromRowToRow) {
    BaseCaseRecord record(dictionary);
    record.SetNumber(0, 1.0);
    record.SetString(1, "red");
    const ScoreValue* number = record.GetValue(0);
    const ScoreValue* text = record.GetValue(1);
    // Makes the slot read as null but keeps the value object aside, so that the next SetNumber can
    // fill it again at the same address.
    record.SetAbsent(0);
    EXPECT_EQ(record.GetValue(0), nullptr);
    EXPECT_EQ(record.GetValues()[0], nullptr);
    record.SetNumber(0, 2.0);
    record.SetString(1, "blue");
    EXPECT_EQ(record.GetValue(0), number);
    EXPECT_EQ(record.GetValue(1), text);
    EXPECT_EQ(record.GetValue(0)->GetDouble(), 2.0);
    EXPECT_EQ(record.GetValue(1)->GetString(), "blue");
    record.SetAllAbsent();
    EXPECT_EQ(record.GetValue(1), nullptr);
    // A number written into a date-time field is a date-time.
    record.SetNumber(2, 86400.0);
    EXPECT_EQ(record.GetValue(2)->GetType(), ScoreValue::VAL_DATETIME);
}

TEST_F(BaseCaseRecordTest, SetValueTakesOwnership) {
    BaseCaseRecord record(dictionary);
    record.SetValue(1, new StringValue("green"));
    EXPECT_EQ(record.GetValue("colour")->GetString(), "green");
    // Null is allowed and makes the slot absent.
    record.SetValue(1, nullptr);
    EXPECT_EQ(record.GetValue(1), nullptr);
    // A slot that does not exist is passed over: the record does not grow to hold it.
    record.SetValue(7, new StringValue("ignored"));
    EXPECT_EQ(record.GetNumSlots(), 4);
}

TEST(BaseCaseRecordNamesTest, NameLayoutKeepsFirstOfRepeatedNames) {
    // The name "x" leads to slot 0 only, so the third slot can be reached by its number alone.
    BaseCaseRecord record({"x", "y", "x"}, false);
    EXPECT_FALSE(record.IsIndexed());
    EXPECT_EQ(record.GetNumSlots(), 3);
    EXPECT_EQ(record.GetIndex("x"), 0);
    EXPECT_TRUE(record.SetText(2, "12"));
    // Without fields every text stays a text.
    EXPECT_EQ(record.GetValue(2)->GetType(), ScoreValue::VAL_STRING);
    record.SetNumber(1, 1e300);
    EXPECT_EQ(record.GetValue("y")->GetDouble(), 1e300);
}

} // namespace
