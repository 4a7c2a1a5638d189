#pragma once
// PMML NormDiscrete: 1 when the field's value is NormDiscrete/@value, else
// 0 (an indicator). A numeric field compares as a number, so "1" matches
// 1.0; a text field compares the texts. A missing input gives
// mapMissingTo, else missing.

#include "core_interface/transformations/DerivedExpression.h"
#include "core_interface/transformations/ExpressionValue.h"

#include <memory>
#include <optional>
#include <string>

class NormDiscreteExpression : public DerivedExpression {
public:
    NormDiscreteExpression(std::unique_ptr<DerivedExpression> input, std::string value,
                           std::optional<double> mapMissingTo);
    NormDiscreteExpression(const NormDiscreteExpression& other);

    const ScoreValue* Evaluate(const ScoreCaseRecord* record) const override;
    void CollectInputs(std::vector<const ScoreDictVar*>& inputs) const override;
    std::unique_ptr<DerivedExpression> Clone() const override;

private:
    bool matches(const ScoreValue& value) const;

    std::unique_ptr<DerivedExpression> input_;
    std::string text_;
    std::optional<double> number_;
    std::optional<double> mapMissingTo_;
    mutable ExpressionValue result_;
};
