/*
 * Checks how a number is stored, written, read back and compared. Format and Parse are tested as a
 * pair, so that text made from a double reads back as the same double. Missing is not a separate
 * flag but one reserved number, the lowest finite double, so every conversion has to treat that
 * number with care. Two kinds of equality are kept apart: == is exact, while Equal and IsEqual
 * allow a small tolerance.
 */
#include "core_interface/values/NumericValue.h"

#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumericValueTest, SystemMissingIsLowestFiniteDouble) {
    EXPECT_EQ(NumericValue::GetSysmisValue(), -1.7976931348623157e308);
    EXPECT_TRUE(NumericValue(NumericValue::GetSysmisValue()).IsSystemMissingValue());
    EXPECT_TRUE(NumericValue::IsSystemMissingValue(NumericValue::GetSysmisValue()));
    // This is the neighbouring double, one step closer to zero. Only the exact lowest number means
    // missing, with no tolerance around it.
    EXPECT_FALSE(NumericValue(-1.7976931348623155e308).IsSystemMissingValue());
    EXPECT_EQ(NumericValue::GetInfinity(), std::numeric_limits<double>::infinity());
}

TEST(NumericValueTest, FormatGivesShortestRoundTripText) {
    // Texts are the shortest that still read back to the same double: a third needs sixteen
    // digits, 0.1 only one. Negative zero loses its sign, and the special values are written INF,
    // -INF and NaN.
    const struct {
        double x;
        const char* text;
    } rows[] = {
        {1.0, "1"},
        {-0.0, "0"},
        {0.0, "0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {123456789.0, "123456789"},
        {1e21, "1e+21"},
        {1.0 / 3.0, "0.3333333333333333"},
        {5e-324, "5e-324"},
        {-1.7976931348623157e308, "-1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::nan(""), "NaN"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(NumericValue::Format(row.x), row.text) << row.text;
        EXPECT_EQ(NumericValue(row.x).GetString(), row.text) << row.text;
        double back = 0.0;
        ASSERT_TRUE(NumericValue::Parse(row.text, back)) << row.text;
        // NaN is unequal even to itself, so for that row only the success of Parse can be checked.
        if (!std::isnan(row.x)) {
            EXPECT_EQ(back, row.x == 0.0 ? 0.0 : row.x) << row.text;
        }
    }
}

TEST(NumericValueTest, ParseAcceptsNumbersOnly) {
    // Blanks around a number and a leading plus are accepted, but the whole text must be used up.
    // Numbers too large for a double become infinity and those too small become 0, and both still
    // count as parsed, while "1e-999x" fails because of its last character.
    const struct {
        const char* text;
        bool ok;
        double x;
    } rows[] = {
        {"42", true, 42.0},
        {" 4.5e1\t", true, 45.0},
        {"+7", true, 7.0},
        {"-7", true, -7.0},
        {".5", true, 0.5},
        {"INF", true, std::numeric_limits<double>::infinity()},
        {"-inf", true, -std::numeric_limits<double>::infinity()},
        {"", false, 0.0},
        {"  ", false, 0.0},
        {"+", false, 0.0},
        {"+-1", false, 0.0},
        {"1,5", false, 0.0},
        {"12abc", false, 0.0},
        {"abc", false, 0.0},
        {"0x10", false, 0.0},
        {"1e999", true, std::numeric_limits<double>::infinity()},
        {"-1e999", true, -std::numeric_limits<double>::infinity()},
        {"1e-999", true, 0.0},
        {"1e-999x", false, 0.0},
    };
    for (const auto& row : rows) {
        // No row expects -99, so it shows that a failed Parse leaves its output alone.
        double x = -99.0;
        EXPECT_EQ(NumericValue::Parse(row.text, x), row.ok) << '"' << row.text << '"';
        EXPECT_EQ(x, row.ok ? row.x : -99.0) << '"' << row.text << '"';
    }
    double nan = 0.0;
    EXPECT_TRUE(NumericValue::Parse("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(NumericValueTest, TextConstructorAndSetValue) {
    EXPECT_EQ(NumericValue(std::string("2.25")).GetDouble(), 2.25);
    // The constructor cannot report a failure, so text that is no number makes the value missing.
    // SetValue can report it, and then keeps the old number, here 3.
    EXPECT_TRUE(NumericValue(std::string("none")).IsSystemMissingValue());
    NumericValue v(3.0);
    EXPECT_FALSE(v.SetValue("x"));
    EXPECT_EQ(v.GetDouble(), 3.0);
    EXPECT_TRUE(v.SetValue("-1"));
    EXPECT_EQ(v.GetValue(), "-1");
    v.SetDoubleValue(8.5);
    EXPECT_EQ(v.GetDoubleValue(), 8.5);
}

TEST(NumericValueTest, IsEqualUsesRelativeTolerance) {
    const double inf = std::numeric_limits<double>::infinity();
    // Around 0 and 1 the allowed difference is about 1e-12, and it grows with the size of the
    // numbers: 1e6 may be off by 1e-7, but not by 1e-5. Infinities need care, because inf - inf is
    // NaN and a tolerance scaled by infinity would accept 1e308 as equal to it.
    const struct {
        double a, b;
        bool equal;
    } rows[] = {
        {1.0, 1.0 + 1e-13, true}, {1.0, 1.0 + 1e-11, false},  {0.0, 1e-12, true},
        {0.0, 2e-12, false},      {1e6, 1e6 + 1e-7, true},    {1e6, 1e6 + 1e-5, false},
        {-5.0, -5.0, true},       {inf, inf, true},           {inf, -inf, false},
        {inf, 1e308, false},      {std::nan(""), 0.0, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NumericValue::IsEqual(row.a, row.b), row.equal) << row.a << " vs " << row.b;
}

TEST(NumericValueTest, ComparisonsWithNumbersAndTexts) {
    // 1e-14 is many times the spacing of doubles near 1, so almostOne really is a different
    // number. That makes == fail while the tolerant Equal succeeds.
    const NumericValue one(1.0), two(2.0), almostOne(1.0 + 1e-14);
    const StringValue text("1");
    EXPECT_TRUE(one == NumericValue(1.0));
    EXPECT_FALSE(one == almostOne);
    EXPECT_TRUE(one.Equal(almostOne));
    // The text reads as 1, yet values of different kinds are not equal, neither exactly nor with
    // tolerance.
    EXPECT_FALSE(one == text);
    EXPECT_FALSE(one.Equal(text));
    EXPECT_TRUE(one < two);
    EXPECT_TRUE(two > one);
    EXPECT_TRUE(one <= one);
    EXPECT_TRUE(two >= one);
    EXPECT_FALSE(two < one);
    // Numbers order before texts, both ways.
    EXPECT_TRUE(two < text);
    EXPECT_FALSE(text < two);
}

TEST(NumericValueTest, GetIntTruncatesAndSaturates) {
    // Converting a double beyond the range of int is undefined in C++, so GetInt has to clamp to
    // the nearest limit first and give NaN a result of its own, 0.
    const struct {
        double x;
        int n;
    } rows[] = {
        {2.9, 2},
        {-2.9, -2},
        {1e300, std::numeric_limits<int>::max()},
        {-1e300, std::numeric_limits<int>::min()},
        {std::nan(""), 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NumericValue(row.x).GetInt(), row.n) << row.x;
}

TEST(NumericValueTest, CloneIsIndependentCopy) {
    NumericValue v(4.0);
    std::unique_ptr<ScoreValue> copy(v.Clone());
    // Changed after cloning, so a copy that shared its number with the original would now read 5.
    v.SetDoubleValue(5.0);
    EXPECT_EQ(copy->GetDouble(), 4.0);
    EXPECT_EQ(copy->GetType(), ScoreValue::VAL_NUMERIC);
}

} // namespace
