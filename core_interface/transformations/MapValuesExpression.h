#pragma once
// PMML MapValues: the outputColumn cell of the first InlineTable row whose
// input cells (one per FieldColumnPair) all equal the fields' values. A
// numeric value equals a cell that spells the same number ("1" and 1.0);
// a text equals the same text. Any missing input gives mapMissingTo, else
// missing; no matching row gives defaultValue, else missing.

#include "core_interface/transformations/DerivedExpression.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MapValuesExpression : public DerivedExpression {
public:
    struct Cell {
        explicit Cell(std::string cellText);
        std::string text;
        std::optional<double> number;
    };
    struct Row {
        std::vector<Cell> inputs; // one per input, in FieldColumnPair order
        std::unique_ptr<ScoreValue> output;
    };

    // mapMissingTo and defaultValue (taken over) may be null.
    MapValuesExpression(std::vector<std::unique_ptr<DerivedExpression>> inputs,
                        std::vector<Row> rows, ScoreValue* mapMissingTo, ScoreValue* defaultValue);
    MapValuesExpression(const MapValuesExpression& other);

    const ScoreValue* Evaluate(const ScoreCaseRecord* record) const override;
    void CollectInputs(std::vector<const ScoreDictVar*>& inputs) const override;
    std::unique_ptr<DerivedExpression> Clone() const override;

private:
    static bool equals(const Cell& cell, const ScoreValue& value);

    std::vector<std::unique_ptr<DerivedExpression>> inputs_;
    std::vector<Row> rows_;
    std::unique_ptr<ScoreValue> mapMissingTo_;
    std::unique_ptr<ScoreValue> defaultValue_;
    mutable std::vector<const ScoreValue*> values_;
};
