#pragma once
// A value of one case field: a number, a text or a date-time. Values are
// polymorphic so that records, categories and results can hold any kind.

#include <string>

class ScoreValue {
public:
    // The kind of a value, as GetType reports it.
    enum ValueType { VAL_NUMERIC = 0, VAL_STRING = 1, VAL_DATETIME = 5 };

    virtual ~ScoreValue();

    // Reads the value from its text form (the form GetValue gives); false
    // when the text does not convert, and the value is then unchanged.
    virtual bool SetValue(const std::string& text) = 0;
    // The text form that SetValue reads back.
    virtual std::string GetValue() const = 0;
    // A new copy owned by the caller.
    virtual ScoreValue* Clone() const = 0;

    // Exact equality: numbers (numeric and date-time) by their double,
    // texts byte by byte; a number never equals a text. The operators are
    // not virtual, so that comparing two different value classes is never
    // ambiguous; the virtual IsIdentical and IsLess do the work.
    bool operator==(const ScoreValue& other) const { return IsIdentical(other); }
    virtual bool IsIdentical(const ScoreValue& other) const = 0;
    // Like ==, but numbers compare with NumericValue::IsEqual's tolerance.
    virtual bool Equal(const ScoreValue& other) const = 0;
    // A total order: numbers by their double, texts byte-wise, every
    // number before every text.
    bool operator<(const ScoreValue& other) const { return IsLess(other); }
    bool operator>(const ScoreValue& other) const { return other.IsLess(*this); }
    bool operator<=(const ScoreValue& other) const { return !other.IsLess(*this); }
    bool operator>=(const ScoreValue& other) const { return !IsLess(other); }
    virtual bool IsLess(const ScoreValue& other) const = 0;

    virtual bool IsSystemMissingValue() const = 0;
    // The number truncated toward zero and saturated to the int range; 0
    // for NaN and for a text that is not a number.
    virtual int GetInt() const = 0;
    // The number; a text gives the number it spells, or the system-missing
    // value when it spells none.
    virtual double GetDouble() const = 0;
    virtual std::string GetString() const = 0;
    virtual ValueType GetType() const = 0;

    // How the value keeps its content, so that the per-case paths can read
    // it without a virtual call or dynamic_cast: NUMBER for a NumericValue
    // of kind VAL_NUMERIC (its GetDouble is its stored double), DATE_TIME
    // for a DateTimeValue, TEXT for a StringValue, OTHER for any other
    // class. Each class's constructors set it; copying never carries it
    // over, so a value sliced into another class keeps its own class's mark.
    enum class Storage : unsigned char { OTHER, NUMBER, DATE_TIME, TEXT };
    Storage GetStorage() const { return storage_; }

protected:
    ScoreValue() = default;
    explicit ScoreValue(Storage storage) : storage_(storage) {}
    ScoreValue(const ScoreValue&) {}
    ScoreValue& operator=(const ScoreValue&) { return *this; }

private:
    Storage storage_ = Storage::OTHER;
};
