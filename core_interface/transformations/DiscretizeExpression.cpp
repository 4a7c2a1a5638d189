/*
 * Maps a number to a constant by testing intervals in order. The results are pointers to values
 * this expression owns, so nothing is allocated per case, and the input's invalid marker passes
 * through unchanged.
 */
#include "core_interface/transformations/DiscretizeExpression.h"

#include "core_interface/functions/BuiltinFunction.h"

#include <cmath>

namespace {

std::unique_ptr<ScoreValue> cloneOf(const std::unique_ptr<ScoreValue>& value) {
    return std::unique_ptr<ScoreValue>(value ? value->Clone() : nullptr);
}

} // namespace

DiscretizeExpression::DiscretizeExpression(std::unique_ptr<DerivedExpression> input,
                                           std::vector<Bin> bins, ScoreValue* mapMissingTo,
                                           ScoreValue* defaultValue)
    : input_(std::move(input)), bins_(std::move(bins)), mapMissingTo_(mapMissingTo),
      defaultValue_(defaultValue) {}

DiscretizeExpression::DiscretizeExpression(const DiscretizeExpression& other)
    : DerivedExpression(other), input_(other.input_->Clone()),
      mapMissingTo_(cloneOf(other.mapMissingTo_)), defaultValue_(cloneOf(other.defaultValue_)) {
    // A Bin holds a unique_ptr, so the vector cannot be copied whole; each bin is rebuilt with a
    // cloned value in the same order.
    bins_.reserve(other.bins_.size());
    for (const Bin& bin : other.bins_)
        bins_.push_back({bin.interval, cloneOf(bin.value)});
}

const ScoreValue* DiscretizeExpression::Evaluate(const ScoreCaseRecord* record) const {
    const ScoreValue* value = input_->Evaluate(record);
    if (IsInvalid(value))
        return value;
    if (value == nullptr)
        return mapMissingTo_.get();
    double x = 0.0;
    // NaN is ruled out here because it compares false with every bound and has no place in any
    // interval.
    if (!BuiltinFunctions::NumberOf(*value, x) || std::isnan(x))
        return Invalid();
    // Order matters where intervals overlap: if 5 lies in both the first and second bin, the first
    // one's value is returned. A matching bin with a null value gives missing, not defaultValue.
    for (const Bin& bin : bins_) {
        if (bin.interval.Contains(x))
            return bin.value.get();
    }
    return defaultValue_.get();
}

void DiscretizeExpression::CollectInputs(std::vector<const ScoreDictVar*>& inputs) const {
    input_->CollectInputs(inputs);
}

std::unique_ptr<DerivedExpression> DiscretizeExpression::Clone() const {
    return std::make_unique<DiscretizeExpression>(*this);
}
