#pragma once
// A field of a dictionary: its name, storage type, measure level, declared
// categories and missing or invalid values, value intervals, statistics and
// outlier treatment, and the position it has in the host's case records.
//
// Validity (IsValidValue): a value must have the field's kind (a numeric
// field takes numeric values, a string field text values, a date-time field
// date-time values). A categorical field with a category set accepts exactly
// its categories; without one it accepts every value of its kind. A
// continuous field accepts every number inside its Intervals (every number
// when it has none) that is finite (an infinity or NaN is no measurement)
// and not a declared invalid Value. The
// number of a date-time value is the one of the field's date-time type.
//
// Missing (IsMissingValue): null, the system-missing number, a declared
// missing Value, or, under outlier treatment 1, a number outside the
// [low, high] bounds of the field's statistics.
//
// What scoring does with an invalid value is the field's invalid-value
// treatment (the mining field's invalidValueTreatment): fail the case
// (returnInvalid, the default), take the value as missing (asMissing), or
// use it as it stands (asIs).

#include "core_interface/dictionary/CategoryEncoder.h"
#include "core_interface/dictionary/CategorySet.h"
#include "core_interface/values/DateTimeValue.h"
#include "core_interface/values/ScoreValue.h"
#include "core_interface/dictionary/ScoreVarStats.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ScoreDictVar {
public:
    // Storage type of the field, as GetType reports it.
    enum VarType { VAR_NUMERIC = 0, VAR_STRING = 1, VAR_DATETIME = 4 };
    // 0 continuous; 1 and 2 the categorical levels.
    enum MeasureLevel { ML_CONTINUOUS = 0, ML_NOMINAL = 1, ML_ORDINAL = 2 };
    // Outlier treatment of a continuous field with low and high bounds.
    enum OutlierTreatment { OUTLIER_AS_IS = 0, OUTLIER_AS_MISSING = 1, OUTLIER_AS_EXTREME = 2 };
    // MiningField invalidValueTreatment.
    enum InvalidValueTreatment {
        INVALID_RETURN_INVALID = 0,
        INVALID_AS_IS = 1,
        INVALID_AS_MISSING = 2
    };
    // PMML Interval closures.
    enum Closure { OPEN_OPEN, OPEN_CLOSED, CLOSED_OPEN, CLOSED_CLOSED };

    struct Interval {
        Closure closure;
        double left;  // -infinity when the Interval has no leftMargin
        double right; // +infinity when it has no rightMargin
        bool Contains(double x) const;
    };

    ScoreDictVar(std::string name, VarType type, MeasureLevel level,
                 DateTimeValue::DateTimeType dateTimeType = DateTimeValue::DT_NONE);
    ScoreDictVar(const ScoreDictVar& other);
    ScoreDictVar& operator=(const ScoreDictVar&) = delete;
    virtual ~ScoreDictVar();

    // A deep copy owned by the caller (categories, encoder, statistics,
    // missing values, intervals, case position).
    virtual ScoreDictVar* Clone() const;

    const std::string& GetName() const { return name_; }
    VarType GetType() const { return type_; }
    MeasureLevel GetMeasureLevel() const { return level_; }
    bool IsCategorical() const { return level_ != ML_CONTINUOUS; }
    DateTimeValue::DateTimeType GetDateTimeType() const { return dateTimeType_; }

    // Categories.
    const CategorySet* GetCategorySet() const { return categories_.get(); }
    int GetNumCategories() const;
    // True for a categorical field whose data dictionary entry lists no
    // Value: its categories are the ones the model document declares.
    bool UsesDeclaredCategories() const;
    // A data dictionary Value. Takes ownership of value; starts the
    // complete (declared) category set on the first call.
    bool DeclareCategory(ScoreValue* value, const std::string& label);
    // A category found in the model document. Takes ownership of value;
    // refused (value deleted, false) for a continuous field, a value of
    // another kind, a complete declared set, or a repeated value.
    bool AddCategory(ScoreValue* value, const std::string& label);
    CategoryEncoder* GetCategoryEncoder() { return encoder_.get(); }
    const CategoryEncoder* GetCategoryEncoder() const { return encoder_.get(); }
    // Takes ownership; replaces (and deletes) any previous encoder.
    void SetCategoryEncoder(CategoryEncoder* encoder) { encoder_.reset(encoder); }

    // Declared missing and invalid values and intervals (data dictionary).
    // The values are taken over.
    void AddMissingValue(ScoreValue* value);
    void AddInvalidValue(ScoreValue* value);
    void AddInterval(const Interval& interval);
    const std::vector<Interval>& GetIntervals() const { return intervals_; }

    // Both tests run for every predictor of every case; a plain numeric
    // field (nothing declared that a value could hit) answers inline.
    // For such a field any finite number is a valid, present value, which
    // lets a reader of many cells skip both tests.
    bool IsPlainNumeric() const { return isPlainNumeric(); }
    bool IsMissingValue(const ScoreValue* value) const {
        if (value != nullptr && isPlainNumeric())
            return value->IsSystemMissingValue();
        return isMissingDeclared(value);
    }
    bool IsValidValue(const ScoreValue* value) const {
        if (value != nullptr && isPlainNumeric())
            return value->GetType() == ScoreValue::VAL_NUMERIC && std::isfinite(value->GetDouble());
        return isValidDeclared(value);
    }

    // A new value of the field's kind read from text, owned by the caller;
    // null when the text does not convert.
    ScoreValue* CreateValue(const std::string& text) const;

    // Statistics: taken over (null clears); replaces any previous object.
    void SetVarStats(ScoreVarStats* stats) { stats_.reset(stats); }
    const ScoreVarStats* GetVarStats() const { return stats_.get(); }

    void SetOutlierTreatment(int treatment);
    int GetOutlierTreatment() const { return outlierTreatment_; }
    // x clamped into the statistics' [low, high] under treatment 2 (each
    // bound only when given); x unchanged otherwise.
    // Inline: a host applies it to every number it puts in a record.
    double ApplyOutlierTreatment(double x) const {
        return outlierTreatment_ == OUTLIER_AS_EXTREME ? clampedToBounds(x) : x;
    }

    void SetInvalidValueTreatment(InvalidValueTreatment treatment) {
        invalidValueTreatment_ = treatment;
    }
    InvalidValueTreatment GetInvalidValueTreatment() const { return invalidValueTreatment_; }

    // Position in the host's case records; -1 until bound.
    void SetCaseIndex(int index);
    int GetCaseIndex() const { return caseIndex_; }

    // True for a field computed by a transformation (TransformVar).
    bool IsDerived() const { return derived_; }

    // Moves whenever any field in the process changes its case position,
    // whether it is derived or whether it is plain numeric: what a model
    // keeps of these per case stays valid while the count stands still.
    // Inline: it is asked once per case.
    static std::uint64_t EditCount() { return edits_.load(std::memory_order_relaxed); }

protected:
    void SetDerived(bool derived) {
        derived_ = derived;
        noteEdit();
    }

private:
    // Kept by every setter that can change it: it is asked per value.
    bool isPlainNumeric() const { return plainNumeric_; }
    void updatePlainNumeric();
    static void noteEdit() { edits_.fetch_add(1, std::memory_order_relaxed); }
    bool isMissingDeclared(const ScoreValue* value) const;
    bool isValidDeclared(const ScoreValue* value) const;
    bool hasKindOf(const ScoreValue& value) const;
    static bool listHolds(const std::vector<std::unique_ptr<ScoreValue>>& list,
                          const ScoreValue& value);
    double numberOf(const ScoreValue& value) const;
    bool isOutsideBounds(double x) const;
    double clampedToBounds(double x) const;

    std::string name_;
    VarType type_;
    MeasureLevel level_;
    DateTimeValue::DateTimeType dateTimeType_;
    std::unique_ptr<CategorySet> categories_;
    std::unique_ptr<CategoryEncoder> encoder_;
    std::unique_ptr<ScoreVarStats> stats_;
    std::vector<std::unique_ptr<ScoreValue>> missingValues_;
    std::vector<std::unique_ptr<ScoreValue>> invalidValues_;
    std::vector<Interval> intervals_;
    int outlierTreatment_ = OUTLIER_AS_IS;
    InvalidValueTreatment invalidValueTreatment_ = INVALID_RETURN_INVALID;
    int caseIndex_ = -1;
    bool derived_ = false;
    bool plainNumeric_ = false;

    static std::atomic<std::uint64_t> edits_;
};
