/*
 * Converts between ISO date-time text, one count of seconds since 1970 and the numbers of the PMML
 * date and time types. ParseIso takes the time path or the date path by the third character; the
 * small readers consume the front of a string_view, so they have to run in the order of the text.
 * GetDoubleValue and GetValue go the other way and split the stored seconds into whole days and a
 * second of the day.
 */
#include "core_interface/values/DateTimeValue.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

constexpr double kSecondsPerDay = 86400.0;
// About 7900 years either side of 1970.
constexpr double kFourDigitYears = 2.5e11;

// Days from the epoch of a date-time type to 1970-01-01.
double epochOffsetDays(int epochYear) {
    using namespace std::chrono;
    const sys_days epoch{year{epochYear} / January / 1};
    // The epoch's own day number is negative before 1970, so the sign is turned: 1960-01-01 is day
    // -3653 and gives 3653, while 1980 gives -3652. Adding the result to days since 1970 gives
    // days since that epoch.
    return -static_cast<double>(epoch.time_since_epoch().count());
}

// Takes exactly count digits from the front. On failure neither text nor out changes; further
// digits stay in text, where the next reader stumbles over them.
bool readDigits(std::string_view& text, std::size_t count, int& out) {
    if (text.size() < count)
        return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    text.remove_prefix(count);
    return true;
}

bool readChar(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected)
        return false;
    text.remove_prefix(1);
    return true;
}

// "YYYY-MM-DD" as days since 1970.
bool readDate(std::string_view& text, double& days) {
    int y = 0, m = 0, d = 0;
    if (!readDigits(text, 4, y) || !readChar(text, '-') || !readDigits(text, 2, m) ||
        !readChar(text, '-') || !readDigits(text, 2, d))
        return false;
    using namespace std::chrono;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                              day{static_cast<unsigned>(d)}};
    // Without this test 2023-02-30 would silently become 2 March, because sys_days counts on from
    // the first of the month.
    if (!date.ok())
        return false;
    days = static_cast<double>(sys_days{date}.time_since_epoch().count());
    return true;
}

// "hh:mm:ss" with an optional fraction, as seconds since midnight; the
// whole rest of the text must be read.
bool readTime(std::string_view text, double& seconds) {
    int h = 0, m = 0, s = 0;
    if (!readDigits(text, 2, h) || !readChar(text, ':') || !readDigits(text, 2, m) ||
        !readChar(text, ':') || !readDigits(text, 2, s))
        return false;
    // Hour 24 and the leap second 60 are refused, as each day here has 86400 seconds.
    if (h > 23 || m > 59 || s > 59)
        return false;
    double fraction = 0.0;
    if (readChar(text, '.')) {
        if (text.empty())
            return false;
        // Each digit weighs a tenth of the one before it: ".25" adds 2 * 0.1 and then 5 * 0.01. A
        // dot without digits has already failed.
        double scale = 0.1;
        for (char c : text) {
            if (c < '0' || c > '9')
                return false;
            fraction += (c - '0') * scale;
            scale /= 10.0;
        }
        text = {};
    }
    if (!text.empty())
        return false;
    seconds = h * 3600.0 + m * 60.0 + s + fraction;
    return true;
}

} // namespace

bool DateTimeValue::ParseIso(const std::string& text, double& secondsSince1970) {
    std::string_view view(text);
    double seconds = 0.0;
    // A date has a digit in third place, so a colon there can only mean a time alone.
    if (view.size() > 2 && view[2] == ':') {
        if (!readTime(view, seconds))
            return false;
        secondsSince1970 = seconds;
        return true;
    }
    double days = 0.0;
    if (!readDate(view, days))
        return false;
    // A date alone means midnight. Anything after it must be a T and a complete time, so a zone
    // suffix such as "Z" makes the text fail.
    if (!view.empty() && (!readChar(view, 'T') || !readTime(view, seconds)))
        return false;
    secondsSince1970 = days * kSecondsPerDay + seconds;
    return true;
}

DateTimeValue::DateTimeType DateTimeValue::TypeFromString(const std::string& dataType) {
    static const struct {
        const char* text;
        DateTimeType type;
    } kTypes[] = {
        {"date", DT_DATE},
        {"time", DT_TIME},
        {"dateTime", DT_DATETIME},
        {"dateDaysSince[0]", DT_DATE_DAYS_SINCE_0},
        {"dateDaysSince[1960]", DT_DATE_DAYS_SINCE_1960},
        {"dateDaysSince[1970]", DT_DATE_DAYS_SINCE_1970},
        {"dateDaysSince[1980]", DT_DATE_DAYS_SINCE_1980},
        {"timeSeconds", DT_TIME_SECONDS},
        {"dateTimeSecondsSince[0]", DT_DATETIME_SECONDS_SINCE_0},
        {"dateTimeSecondsSince[1960]", DT_DATETIME_SECONDS_SINCE_1960},
        {"dateTimeSecondsSince[1970]", DT_DATETIME_SECONDS_SINCE_1970},
        {"dateTimeSecondsSince[1980]", DT_DATETIME_SECONDS_SINCE_1980},
    };
    for (const auto& entry : kTypes)
        if (dataType == entry.text)
            return entry.type;
    return DT_NONE;
}

double DateTimeValue::GetDoubleValue(DateTimeType type) const {
    // The system-missing value must pass through unshifted, or it would no longer be recognised;
    // splitting an infinity into days and seconds would give NaN.
    if (IsSystemMissingValue() || !std::isfinite(value_))
        return value_;
    // Rounding down, not toward zero, keeps the second of the day non-negative before 1970: -1
    // gives day -1 and second 86399.
    const double days = std::floor(value_ / kSecondsPerDay);
    const double secondsOfDay = value_ - days * kSecondsPerDay;
    switch (type) {
    case DT_DATE:
    case DT_DATE_DAYS_SINCE_1970:
        return days;
    case DT_DATE_DAYS_SINCE_0:
        return days + epochOffsetDays(0);
    case DT_DATE_DAYS_SINCE_1960:
        // For 1970-01-02 this is 1 + 3653 = 3654.
        return days + epochOffsetDays(1960);
    case DT_DATE_DAYS_SINCE_1980:
        return days + epochOffsetDays(1980);
    case DT_TIME:
    case DT_TIME_SECONDS:
        return secondsOfDay;
    case DT_DATETIME_SECONDS_SINCE_0:
        return value_ + epochOffsetDays(0) * kSecondsPerDay;
    case DT_DATETIME_SECONDS_SINCE_1960:
        return value_ + epochOffsetDays(1960) * kSecondsPerDay;
    case DT_DATETIME_SECONDS_SINCE_1980:
        return value_ + epochOffsetDays(1980) * kSecondsPerDay;
    case DT_NONE:
    case DT_DATETIME:
    case DT_DATETIME_SECONDS_SINCE_1970:
        break;
    }
    return value_;
}

bool DateTimeValue::SetValue(const std::string& text) {
    double seconds = 0.0;
    // ISO is tried first, and "1970" without a dash falls through to a plain number of seconds.
    // The local variable keeps value_ unchanged when both readings fail.
    if (!ParseIso(text, seconds) && !NumericValue::Parse(text, seconds))
        return false;
    value_ = seconds;
    return true;
}

// The system-missing value lies far beyond the year limit, so it is written as a number too.
std::string DateTimeValue::GetValue() const {
    // Beyond four-digit years only the number can be shown.
    if (!std::isfinite(value_) || std::fabs(value_) > kFourDigitYears)
        return Format(value_);
    using namespace std::chrono;
    const double days = std::floor(value_ / kSecondsPerDay);
    const double secondsOfDay = value_ - days * kSecondsPerDay;
    const year_month_day date{sys_days{std::chrono::days{static_cast<long>(days)}}};
    const int hours = static_cast<int>(secondsOfDay / 3600.0);
    const int minutes = static_cast<int>((secondsOfDay - hours * 3600.0) / 60.0);
    const double seconds = secondsOfDay - hours * 3600.0 - minutes * 60.0;
    char head[48];
    // Format writes the seconds in their shortest form without a leading zero, so one is put in
    // front below 10: 5.5 becomes "05.5".
    std::snprintf(head, sizeof head, "%04d-%02u-%02uT%02d:%02d:%s", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), hours,
                  minutes, seconds < 10.0 ? "0" : "");
    return head + Format(seconds);
}
