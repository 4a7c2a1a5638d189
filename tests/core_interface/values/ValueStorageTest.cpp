// The storage mark that lets the scoring path read values without virtual
// calls must answer exactly what dynamic_cast and the virtual accessors do,
// for every value class, for copies, and for values copied across classes.

#include "core_interface/values/BooleanValue.h"
#include "core_interface/values/DateTimeValue.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A value class of a host's own, unknown to the core.
class HostValue : public ScoreValue {
public:
    bool SetValue(const std::string&) override { return false; }
    std::string GetValue() const override { return "host"; }
    // Returns a new object that the caller has to delete, which the tests do by wrapping it in a
    // unique_ptr.
    ScoreValue* Clone() const override { return new HostValue(*this); }
    bool IsIdentical(const ScoreValue&) const override { return false; }
    bool Equal(const ScoreValue&) const override { return false; }
    bool IsLess(const ScoreValue&) const override { return false; }
    bool IsSystemMissingValue() const override { return false; }
    int GetInt() const override { return 7; }
    double GetDouble() const override { return 7.0; }
    std::string GetString() const override { return "host"; }
    // Claims the numeric kind without deriving from NumericValue. Code that cast on the strength
    // of GetType alone would treat this object as a class it is not.
    ValueType GetType() const override { return VAL_NUMERIC; }
};

// Holds the two quick casts against dynamic_cast for one object. Cast has to accept derived
// classes too, while AsNumber accepts only a NumericValue whose kind is still VAL_NUMERIC. The
// name goes into the failure message, since the caller runs this over a list.
void ExpectMarkMatchesClass(ScoreValue& value, const std::string& name) {
    EXPECT_EQ(NumericValue::Cast(&value), dynamic_cast<NumericValue*>(&value)) << name;
    EXPECT_EQ(StringValue::Cast(&value), dynamic_cast<StringValue*>(&value)) << name;
    const NumericValue* number = NumericValue::AsNumber(&value);
    const bool plainNumber = dynamic_cast<NumericValue*>(&value) != nullptr &&
                             value.GetType() == ScoreValue::VAL_NUMERIC;
    EXPECT_EQ(number != nullptr, plainNumber) << name;
    if (number != nullptr) {
        // The direct number may replace the virtual GetDouble only if both give the same answer.
        EXPECT_EQ(number->GetDoubleValue(), value.GetDouble()) << name;
    }
}

TEST(ValueStorageTest, MarkAnswersLikeDynamicCastForEveryClassAndCopy) {
    std::vector<std::pair<std::string, std::unique_ptr<ScoreValue>>> values;
    values.emplace_back("number", std::make_unique<NumericValue>(2.5));
    values.emplace_back("number from text", std::make_unique<NumericValue>(std::string("4")));
    values.emplace_back("boolean", std::make_unique<BooleanValue>(true));
    values.emplace_back("date-time", std::make_unique<DateTimeValue>(86400.0));
    values.emplace_back("text", std::make_unique<StringValue>("red"));
    values.emplace_back("host value", std::make_unique<HostValue>());
    // Taken before the loop, which appends to the same vector. Testing against values.size() would
    // clone the clones without end.
    const std::size_t originals = values.size();
    for (std::size_t i = 0; i < originals; ++i) {
        values.emplace_back(values[i].first + " cloned",
                            std::unique_ptr<ScoreValue>(values[i].second->Clone()));
    }
    // These two are copied as NumericValue below, which keeps their number but drops the derived
    // class. The copies must be marked as plain numbers, or AsNumber would refuse them.
    const DateTimeValue day(86400.0);
    const BooleanValue yes(true);
    // Copied into the base class: a plain number of kind VAL_NUMERIC.
    values.emplace_back("date-time sliced into a number", std::make_unique<NumericValue>(day));
    values.emplace_back("boolean sliced into a number", std::make_unique<NumericValue>(yes));
    for (auto& [name, value] : values) {
        ExpectMarkMatchesClass(*value, name);
    }
}

TEST(ValueStorageTest, AssigningAcrossClassesKeepsEachObjectsOwnMark) {
    DateTimeValue day(86400.0);
    NumericValue& asNumber = day;
    // Assigning through a base reference replaces only the number, because the object remains a
    // DateTimeValue. If the mark were copied along with it, AsNumber would accept day as a plain
    // number although GetType still says VAL_DATETIME.
    asNumber = NumericValue(5.0);
    EXPECT_EQ(day.GetType(), ScoreValue::VAL_DATETIME);
    EXPECT_EQ(NumericValue::AsNumber(&day), nullptr);
    EXPECT_EQ(NumericValue::Cast(&day), &day);

    NumericValue number(1.0);
    // The opposite direction: a date-time is cut down to a number and assigned to one, which must
    // stay a plain number and not take over the date-time mark.
    number = NumericValue(day);
    ExpectMarkMatchesClass(number, "number assigned from a date-time");

    StringValue text("a");
    // Assignment within one class must leave the mark right as well.
    text = StringValue("b");
    ExpectMarkMatchesClass(text, "text assigned");
}

} // namespace
