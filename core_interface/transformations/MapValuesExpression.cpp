/*
 * Finds the row that fits the values of all inputs and returns that row's output. Evaluate first
 * gathers one value per input in values_, settles the invalid and missing ones, and then scans the
 * rows in order. The calls share values_, so one instance must not evaluate two cases at the same
 * time.
 */
#include "core_interface/transformations/MapValuesExpression.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"

namespace {

std::unique_ptr<ScoreValue> cloneOf(const std::unique_ptr<ScoreValue>& value) {
    return std::unique_ptr<ScoreValue>(value ? value->Clone() : nullptr);
}

} // namespace

// Parses the number once, so that comparing rows needs no parsing; a text that is no number leaves
// it empty.
MapValuesExpression::Cell::Cell(std::string cellText) : text(std::move(cellText)) {
    double x = 0.0;
    if (NumericValue::Parse(text, x))
        number = x;
}

MapValuesExpression::MapValuesExpression(std::vector<std::unique_ptr<DerivedExpression>> inputs,
                                         std::vector<Row> rows, ScoreValue* mapMissingTo,
                                         ScoreValue* defaultValue)
    : inputs_(std::move(inputs)), rows_(std::move(rows)), mapMissingTo_(mapMissingTo),
      defaultValue_(defaultValue), values_(inputs_.size(), nullptr) {}

// values_ takes its size from the other expression, because inputs_ stays empty until the body
// fills it.
MapValuesExpression::MapValuesExpression(const MapValuesExpression& other)
    : DerivedExpression(other), mapMissingTo_(cloneOf(other.mapMissingTo_)),
      defaultValue_(cloneOf(other.defaultValue_)), values_(other.values_.size(), nullptr) {
    for (const auto& input : other.inputs_)
        inputs_.push_back(input->Clone());
    rows_.reserve(other.rows_.size());
    for (const Row& row : other.rows_)
        rows_.push_back({row.inputs, cloneOf(row.output)});
}

const ScoreValue* MapValuesExpression::Evaluate(const ScoreCaseRecord* record) const {
    bool missing = false;
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        values_[i] = inputs_[i]->Evaluate(record);
        if (IsInvalid(values_[i]))
            return values_[i];
        // A missing input does not end the loop: a later invalid one takes precedence over it.
        missing = missing || values_[i] == nullptr;
    }
    if (missing)
        return mapMissingTo_.get();
    for (const Row& row : rows_) {
        bool all = true;
        // The index is not checked, so each row must have a cell for every input.
        for (std::size_t i = 0; i < values_.size() && all; ++i)
            all = equals(row.inputs[i], *values_[i]);
        if (all)
            return row.output.get();
    }
    return defaultValue_.get();
}

// The value's type picks the comparison: the number 1.0 equals the cell "1", but the text "1.0"
// does not.
bool MapValuesExpression::equals(const Cell& cell, const ScoreValue& value) {
    if (value.GetType() == ScoreValue::VAL_STRING)
        return static_cast<const StringValue&>(value).GetStringRef() == cell.text;
    return cell.number && value.GetDouble() == *cell.number;
}

void MapValuesExpression::CollectInputs(std::vector<const ScoreDictVar*>& inputs) const {
    for (const auto& input : inputs_)
        input->CollectInputs(inputs);
}

std::unique_ptr<DerivedExpression> MapValuesExpression::Clone() const {
    return std::make_unique<MapValuesExpression>(*this);
}
