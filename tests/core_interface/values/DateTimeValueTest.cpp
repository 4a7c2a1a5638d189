/*
 * Checks date-time values, which hold one double counting seconds from 1970-01-01T00:00:00,
 * negative before it. ParseIso turns text into that number, GetDoubleValue converts it to the unit
 * and start year a data type asks for, and GetValue writes it back as text.
 */
#include "core_interface/values/DateTimeValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DateTimeValueTest, ParsesIsoTexts) {
    const struct {
        const char* text;
        bool ok;
        double seconds;
    } rows[] = {
        {"1970-01-01", true, 0.0},
        {"1970-01-02T00:00:01", true, 86401.0},
        {"1969-12-31T23:59:59", true, -1.0},
        {"2000-02-29", true, 951782400.0},
        {"12:30:15", true, 45015.0},
        {"00:00:00.5", true, 0.5},
        {"2001-02-29", false, 0.0},
        {"2020-13-01", false, 0.0},
        {"2020-01-01T24:00:00", false, 0.0},
        {"2020-01-01T", false, 0.0},
        {"2020-1-01", false, 0.0},
        {"12:30", false, 0.0},
        {"", false, 0.0},
        {"2020-01-01x", false, 0.0},
    };
    for (const auto& row : rows) {
        // No row expects -7, so finding it afterwards shows that refused text leaves the output
        // argument as it was.
        double seconds = -7.0;
        EXPECT_EQ(DateTimeValue::ParseIso(row.text, seconds), row.ok) << row.text;
        EXPECT_EQ(seconds, row.ok ? row.seconds : -7.0) << row.text;
    }
}

TEST(DateTimeValueTest, NumberPerDataType) {
    // 1980-01-02T06:00:00
    DateTimeValue v;
    ASSERT_TRUE(v.SetValue("1980-01-02T06:00:00"));
    // Ten years of 365 days are 3650, the leap days of 1972 and 1976 make 3652 up to 1980-01-01,
    // and one more day gives 3653. The 1960 row adds another 3653, because 1960, 1964 and 1968
    // were leap years.
    const double days1970 = 3653.0; // 1970-01-01 to 1980-01-02
    const struct {
        DateTimeValue::DateTimeType type;
        double number;
    } rows[] = {
        {DateTimeValue::DT_DATE, days1970},
        {DateTimeValue::DT_DATE_DAYS_SINCE_1970, days1970},
        {DateTimeValue::DT_DATE_DAYS_SINCE_1980, 1.0},
        {DateTimeValue::DT_DATE_DAYS_SINCE_1960, days1970 + 3653.0},
        {DateTimeValue::DT_DATE_DAYS_SINCE_0, days1970 + 719528.0},
        {DateTimeValue::DT_TIME_SECONDS, 21600.0},
        {DateTimeValue::DT_TIME, 21600.0},
        {DateTimeValue::DT_DATETIME_SECONDS_SINCE_1980, 86400.0 + 21600.0},
        {DateTimeValue::DT_DATETIME_SECONDS_SINCE_1970, days1970 * 86400.0 + 21600.0},
        {DateTimeValue::DT_DATETIME_SECONDS_SINCE_0, (days1970 + 719528.0) * 86400.0 + 21600.0},
        {DateTimeValue::DT_NONE, days1970 * 86400.0 + 21600.0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(v.GetDoubleValue(row.type), row.number) << row.type;
    // Before 1970 the day still starts at midnight.
    DateTimeValue before(-1.0);
    // One second before 1970 is 23:59:59 on day -1, so the day has to be rounded down. Truncating
    // -1/86400 towards zero would give day 0 and a time of -1 second instead of 86399.
    EXPECT_EQ(before.GetDoubleValue(DateTimeValue::DT_DATE), -1.0);
    EXPECT_EQ(before.GetDoubleValue(DateTimeValue::DT_TIME_SECONDS), 86399.0);
    // The system-missing number must come through a conversion unchanged. Splitting it into days
    // or adding 719528 would turn it into something no longer recognised as missing.
    DateTimeValue missing(NumericValue::GetSysmisValue());
    EXPECT_TRUE(missing.IsSystemMissingValue());
    EXPECT_EQ(missing.GetDoubleValue(DateTimeValue::DT_DATE_DAYS_SINCE_0),
              NumericValue::GetSysmisValue());
}

TEST(DateTimeValueTest, TypeNamesOfPmml) {
    EXPECT_EQ(DateTimeValue::TypeFromString("dateDaysSince[1960]"),
              DateTimeValue::DT_DATE_DAYS_SINCE_1960);
    EXPECT_EQ(DateTimeValue::TypeFromString("dateTimeSecondsSince[0]"),
              DateTimeValue::DT_DATETIME_SECONDS_SINCE_0);
    EXPECT_EQ(DateTimeValue::TypeFromString("timeSeconds"), DateTimeValue::DT_TIME_SECONDS);
    // A data type that is no date or time gives DT_NONE, not an error.
    EXPECT_EQ(DateTimeValue::TypeFromString("double"), DateTimeValue::DT_NONE);
}

TEST(DateTimeValueTest, TextFormRoundTrips) {
    // The texts cover a time before 1970, a fraction of a second and the year 1. The fraction .25
    // is exact in binary, so no rounding can blur the comparison.
    const char* texts[] = {"2020-05-17T08:09:10", "1969-12-31T23:59:59", "1999-01-01T00:00:05.25",
                           "0001-01-01T00:00:00"};
    for (const char* text : texts) {
        DateTimeValue v;
        ASSERT_TRUE(v.SetValue(text)) << text;
        EXPECT_EQ(v.GetValue(), text);
        EXPECT_EQ(v.GetString(), text);
        std::unique_ptr<ScoreValue> copy(v.Clone());
        EXPECT_EQ(copy->GetType(), ScoreValue::VAL_DATETIME);
        EXPECT_TRUE(*copy == v) << text;
    }
    DateTimeValue v;
    EXPECT_FALSE(v.SetValue("noon"));
    // Text that is not an ISO date but is a number counts as seconds since 1970, so 86400 is
    // midnight one day later. "noon" is neither and is refused.
    EXPECT_TRUE(v.SetValue("86400"));
    EXPECT_EQ(v.GetValue(), "1970-01-02T00:00:00");
}

} // namespace
