/*
 * Checks that a text value keeps its text as it is, offers a number only when the whole text is
 * one, and compares by bytes. A text never equals a number, even when it spells the same one, and
 * it orders after numbers.
 */
#include "core_interface/values/StringValue.h"

#include "core_interface/values/NumericValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(StringValueTest, HoldsText) {
    StringValue v("red");
    EXPECT_EQ(v.GetType(), ScoreValue::VAL_STRING);
    EXPECT_EQ(v.GetString(), "red");
    EXPECT_EQ(v.GetStringRef(), "red");
    EXPECT_FALSE(v.IsSystemMissingValue());
    // "NULL" and the empty text are ordinary contents here, not marks for a missing value.
    v.SetString("NULL");
    EXPECT_EQ(v.GetValue(), "NULL");
    EXPECT_TRUE(v.SetValue(""));
    EXPECT_EQ(v.GetString(), "");
    std::unique_ptr<ScoreValue> copy(StringValue("a").Clone());
    EXPECT_EQ(copy->GetString(), "a");
}

TEST(StringValueTest, NumbersOfTexts) {
    // Text that is no number gives the system-missing value as a double but 0 as an int, so GetInt
    // alone cannot tell "abc" from "0".
    const struct {
        const char* text;
        double x;
        int n;
    } rows[] = {
        {"2.5", 2.5, 2},
        {" -3 ", -3.0, -3},
        {"abc", NumericValue::GetSysmisValue(), 0},
        {"", NumericValue::GetSysmisValue(), 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(StringValue(row.text).GetDouble(), row.x) << row.text;
        EXPECT_EQ(StringValue(row.text).GetInt(), row.n) << row.text;
    }
}

TEST(StringValueTest, ComparesBytewiseAndNeverEqualsNumbers) {
    const StringValue a("a"), b("b"), upperA("A"), one("1");
    EXPECT_TRUE(a == StringValue("a"));
    EXPECT_FALSE(a == upperA);
    EXPECT_TRUE(a.Equal(StringValue("a")));
    EXPECT_TRUE(a < b);
    // Upper case letters have the smaller byte values, 'A' being 65 and 'a' 97, so no
    // language-specific order is applied.
    EXPECT_TRUE(upperA < a);
    EXPECT_FALSE(one == NumericValue(1.0));
    EXPECT_FALSE(one < NumericValue(1.0));
    EXPECT_TRUE(one > NumericValue(1.0));
}

} // namespace
