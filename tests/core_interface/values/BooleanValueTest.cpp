/*
 * Checks that a boolean reads as the number 1 or 0 and as the word "true" or "false", also after
 * Clone, and that BooleanValue::TruthOf finds a truth in numbers and texts. TruthOf returns
 * whether the value has a truth at all and hands the truth itself back through its second
 * argument.
 */
#include "core_interface/values/BooleanValue.h"

#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

namespace {

TEST(BooleanValueTest, IsANumberWhoseTextIsTheWord) {
    const BooleanValue yes(true);
    EXPECT_EQ(yes.GetDouble(), 1.0);
    EXPECT_EQ(yes.GetString(), "true");
    std::unique_ptr<ScoreValue> copy(BooleanValue(false).Clone());
    EXPECT_EQ(copy->GetString(), "false");
    EXPECT_EQ(copy->GetDouble(), 0.0);
}

TEST(BooleanValueTest, TruthOfNumbersAndTexts) {
    const struct {
        std::unique_ptr<ScoreValue> value;
        bool known;
        bool truth;
    } rows[] = {
        {std::make_unique<NumericValue>(2.0), true, true},
        {std::make_unique<NumericValue>(0.0), true, false},
        {std::make_unique<StringValue>("true"), true, true},
        {std::make_unique<StringValue>("1"), true, true},
        {std::make_unique<StringValue>("false"), true, false},
        {std::make_unique<StringValue>("0"), true, false},
        {std::make_unique<StringValue>("TRUE"), false, false},
        {std::make_unique<StringValue>(""), false, false},
    };
    for (const auto& row : rows) {
        // Starts as the opposite of the expected truth, so a TruthOf that returned true without
        // writing its result would fail the inner check.
        bool truth = !row.truth;
        EXPECT_EQ(BooleanValue::TruthOf(*row.value, truth), row.known) << row.value->GetString();
        if (row.known) {
            EXPECT_EQ(truth, row.truth) << row.value->GetString();
        }
    }
}

} // namespace
