#pragma once
// PMML Discretize: the binValue of the first DiscretizeBin whose Interval
// holds the field's number. A number in no bin gives defaultValue, else
// missing; a missing input gives mapMissingTo, else missing; a text that is
// no number is invalid.

#include "core_interface/transformations/DerivedExpression.h"
#include "core_interface/dictionary/ScoreDictVar.h"

#include <memory>
#include <vector>

class DiscretizeExpression : public DerivedExpression {
public:
    struct Bin {
        ScoreDictVar::Interval interval;
        std::unique_ptr<ScoreValue> value;
    };

    // mapMissingTo and defaultValue (taken over) may be null.
    DiscretizeExpression(std::unique_ptr<DerivedExpression> input, std::vector<Bin> bins,
                         ScoreValue* mapMissingTo, ScoreValue* defaultValue);
    DiscretizeExpression(const DiscretizeExpression& other);

    const ScoreValue* Evaluate(const ScoreCaseRecord* record) const override;
    void CollectInputs(std::vector<const ScoreDictVar*>& inputs) const override;
    std::unique_ptr<DerivedExpression> Clone() const override;

private:
    std::unique_ptr<DerivedExpression> input_;
    std::vector<Bin> bins_;
    std::unique_ptr<ScoreValue> mapMissingTo_;
    std::unique_ptr<ScoreValue> defaultValue_;
};
