/*
 * Holds one string as a ScoreValue and marks it TEXT, so that Cast can recognise it by a plain
 * comparison. Every text is accepted as it is, including an empty one.
 */
#pragma once
// A text value.

#include "core_interface/values/ScoreValue.h"

#include <string>

class StringValue : public ScoreValue {
public:
    StringValue() : ScoreValue(Storage::TEXT) {}
    explicit StringValue(std::string text) : ScoreValue(Storage::TEXT), text_(std::move(text)) {}
    // The mark is passed again because the base's copy constructor does not carry it over; with
    // OTHER, Cast would return null for the copy.
    StringValue(const StringValue& other) : ScoreValue(Storage::TEXT), text_(other.text_) {}
    StringValue& operator=(const StringValue& other) = default;

    // What dynamic_cast<StringValue*> gives, without the run-time type search.
    static StringValue* Cast(ScoreValue* value) {
        return value != nullptr && value->GetStorage() == Storage::TEXT
                   ? static_cast<StringValue*>(value)
                   : nullptr;
    }
    static const StringValue* Cast(const ScoreValue* value) {
        // The const_cast only reuses the overload above; the result is const again.
        return Cast(const_cast<ScoreValue*>(value));
    }

    void SetString(const std::string& text) { text_ = text; }
    // The stored text without a copy.
    const std::string& GetStringRef() const { return text_; }

    bool SetValue(const std::string& text) override;
    std::string GetValue() const override { return text_; }
    ScoreValue* Clone() const override { return new StringValue(*this); }
    bool IsIdentical(const ScoreValue& other) const override;
    // Tolerance has no meaning for texts, so this is the exact comparison, which ends in
    // IsIdentical.
    bool Equal(const ScoreValue& other) const override { return *this == other; }
    bool IsLess(const ScoreValue& other) const override;
    // A text is never the system-missing number.
    bool IsSystemMissingValue() const override { return false; }
    int GetInt() const override;
    double GetDouble() const override;
    std::string GetString() const override { return text_; }
    ValueType GetType() const override { return VAL_STRING; }

private:
    std::string text_;
};
