#pragma once
// A date-time value. It keeps seconds since 1970-01-01T00:00:00 (no time
// zone) and gives the number of each PMML date-time data type on request.
// Dates follow the proleptic Gregorian calendar; year 0 is the year before
// year 1, as in ISO 8601.

#include "core_interface/values/NumericValue.h"

#include <string>

class DateTimeValue : public NumericValue {
public:
    // The PMML date and time data types a field may have; DT_NONE for a
    // field that is not a date or time.
    enum DateTimeType {
        DT_NONE = 0,
        DT_DATE,                        // date: days since 1970
        DT_TIME,                        // time: seconds since midnight
        DT_DATETIME,                    // dateTime: seconds since 1970
        DT_DATE_DAYS_SINCE_0,           // dateDaysSince[0]
        DT_DATE_DAYS_SINCE_1960,        // dateDaysSince[1960]
        DT_DATE_DAYS_SINCE_1970,        // dateDaysSince[1970]
        DT_DATE_DAYS_SINCE_1980,        // dateDaysSince[1980]
        DT_TIME_SECONDS,                // timeSeconds
        DT_DATETIME_SECONDS_SINCE_0,    // dateTimeSecondsSince[0]
        DT_DATETIME_SECONDS_SINCE_1960, // dateTimeSecondsSince[1960]
        DT_DATETIME_SECONDS_SINCE_1970, // dateTimeSecondsSince[1970]
        DT_DATETIME_SECONDS_SINCE_1980  // dateTimeSecondsSince[1980]
    };

    DateTimeValue() : NumericValue(Storage::DATE_TIME, 0.0) {}
    explicit DateTimeValue(double secondsSince1970)
        : NumericValue(Storage::DATE_TIME, secondsSince1970) {}
    DateTimeValue(const DateTimeValue& other) : NumericValue(Storage::DATE_TIME, other.value_) {}
    DateTimeValue& operator=(const DateTimeValue& other) = default;

    // Reads "YYYY-MM-DD", "YYYY-MM-DDThh:mm:ss[.fff]" or "hh:mm:ss[.fff]"
    // (a time alone is on 1970-01-01). False for any other text or an
    // impossible date or time.
    static bool ParseIso(const std::string& text, double& secondsSince1970);
    // The data type that a PMML dataType text names; DT_NONE when none.
    static DateTimeType TypeFromString(const std::string& dataType);

    // The number of this value for a field of the given type; the seconds
    // since 1970 for DT_NONE. The system-missing value stays so.
    double GetDoubleValue(DateTimeType type) const;

    // Reads an ISO text (ParseIso) or else a number of seconds since 1970.
    bool SetValue(const std::string& text) override;
    // "YYYY-MM-DDThh:mm:ss" with fractional seconds when there are any.
    std::string GetValue() const override;
    ScoreValue* Clone() const override { return new DateTimeValue(*this); }
    std::string GetString() const override { return GetValue(); }
    ValueType GetType() const override { return VAL_DATETIME; }
};
