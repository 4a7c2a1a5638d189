/*
 * Turns the input's value into a number, maps it through the points and keeps the outcome in
 * result_, which the next evaluation overwrites. Evaluate deals with invalid, missing and
 * non-numeric input, so that Normalize sees only real numbers and has to decide just on outliers
 * and the segment.
 */
#include "core_interface/transformations/NormContinuousExpression.h"

#include "core_interface/functions/BuiltinFunction.h"

#include <algorithm>
#include <cmath>

NormContinuousExpression::NormContinuousExpression(std::unique_ptr<DerivedExpression> input,
                                                   std::vector<Point> points, Outliers outliers,
                                                   std::optional<double> mapMissingTo)
    : input_(std::move(input)), points_(std::move(points)), outliers_(outliers),
      mapMissingTo_(mapMissingTo) {}

NormContinuousExpression::NormContinuousExpression(const NormContinuousExpression& other)
    : DerivedExpression(other), input_(other.input_->Clone()), points_(other.points_),
      outliers_(other.outliers_), mapMissingTo_(other.mapMissingTo_) {}

const ScoreValue* NormContinuousExpression::Evaluate(const ScoreCaseRecord* record) const {
    const ScoreValue* value = input_->Evaluate(record);
    if (IsInvalid(value))
        return value;
    // mapMissingTo is a norm already, so it does not go through the points.
    if (value == nullptr)
        return mapMissingTo_ ? result_.SetNumber(*mapMissingTo_) : nullptr;
    double x = 0.0;
    // NaN must stop here: it compares false with every point, so Normalize would not see it as
    // outside.
    if (!BuiltinFunctions::NumberOf(*value, x) || std::isnan(x))
        return Invalid();
    const std::optional<double> norm = Normalize(x);
    if (!norm)
        return nullptr;
    return BuiltinFunctions::NumberResult(*norm, result_) == FunctionOutcome::Value ? result_.Get()
                                                                                    : Invalid();
}

std::optional<double> NormContinuousExpression::Normalize(double x) const {
    const Point& first = points_.front();
    const Point& last = points_.back();
    const bool outside = x < first.orig || x > last.orig;
    if (outside && outliers_ == Outliers::AsMissingValues)
        return std::nullopt;
    if (outside && outliers_ == Outliers::AsExtremeValues)
        return x < first.orig ? first.norm : last.norm;
    // The segment [lower, lower + 1] holding x; the end segments extend
    // beyond the points.
    const auto above = std::upper_bound(points_.begin(), points_.end(), x,
                                        [](double v, const Point& p) { return v < p.orig; });
    // With orig 0, 1, 3, x = 1 finds index 2 and so lower = 1, the segment from 1 to 3. Clamping
    // keeps lower + 1 a valid index: x = -1 goes from 0 to lower = 0, and x = 5 from 3 to lower =
    // 1.
    std::size_t lower = static_cast<std::size_t>(above - points_.begin());
    lower = std::clamp<std::size_t>(lower, 1, points_.size() - 1) - 1;
    const Point& a = points_[lower];
    const Point& b = points_[lower + 1];
    // At a point the norm is returned as given, free of rounding from the interpolation.
    if (x == a.orig)
        return a.norm;
    if (x == b.orig)
        return b.norm;
    // From (0, 0) to (10, 1), x = 2.5 gives 0 + 2.5 * 1 / 10 = 0.25. Strictly ascending orig keeps
    // the divisor from being zero.
    return a.norm + (x - a.orig) * (b.norm - a.norm) / (b.orig - a.orig);
}

void NormContinuousExpression::CollectInputs(std::vector<const ScoreDictVar*>& inputs) const {
    input_->CollectInputs(inputs);
}

std::unique_ptr<DerivedExpression> NormContinuousExpression::Clone() const {
    return std::make_unique<NormContinuousExpression>(*this);
}
