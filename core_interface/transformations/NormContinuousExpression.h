#pragma once
// PMML NormContinuous: a piecewise linear map of a number through the
// LinearNorm points (orig, norm), orig strictly ascending, two points or
// more. Between two points the value is interpolated; outside them,
// outliers decides: asIs extends the first or last segment, asMissingValues
// makes the value missing, asExtremeValues takes the norm of the nearest
// end. A missing input gives mapMissingTo, else missing; a text that is no
// number is invalid.

#include "core_interface/transformations/DerivedExpression.h"
#include "core_interface/transformations/ExpressionValue.h"

#include <memory>
#include <optional>
#include <vector>

class NormContinuousExpression : public DerivedExpression {
public:
    enum class Outliers { AsIs, AsMissingValues, AsExtremeValues };
    struct Point {
        double orig;
        double norm;
    };

    NormContinuousExpression(std::unique_ptr<DerivedExpression> input, std::vector<Point> points,
                             Outliers outliers, std::optional<double> mapMissingTo);
    NormContinuousExpression(const NormContinuousExpression& other);

    const ScoreValue* Evaluate(const ScoreCaseRecord* record) const override;
    void CollectInputs(std::vector<const ScoreDictVar*>& inputs) const override;
    std::unique_ptr<DerivedExpression> Clone() const override;

    // The norm of x, x not NaN; nullopt for an outlier made missing.
    std::optional<double> Normalize(double x) const;

private:
    std::unique_ptr<DerivedExpression> input_;
    std::vector<Point> points_;
    Outliers outliers_;
    std::optional<double> mapMissingTo_;
    mutable ExpressionValue result_;
};
