#pragma once
// The linear regression's plan for runs of plain rows: every predictor a
// covariate of a plain numeric field, the design by predictor, no derived
// fields. Per row the same operations in the same order as
// LRModel::GetScore: the prediction summed in predictor order (across rows
// at once, each row's sum unchanged), the variance from the same dense
// form, the same standard error and interval. It reads the model's live
// estimates and settings, so it never goes stale.

#include "families/RowBlockPlan.h"

#include <limits>
#include <vector>

namespace MCQuillon_931 {

class LRModel;

class LinearRowPlan : public RowBlockPlan {
public:
    // The model must outlive the plan.
    explicit LinearRowPlan(const LRModel& model);

    bool Applies() const override;
    const std::vector<const ScoreDictVar*>& Inputs() const override { return inputs_; }
    void ScoreRows(std::size_t rows, const double* const* inputs,
                   const Outputs& outputs) const override;

private:
    void predict(std::size_t rows, const double* const* inputs, double* predicted) const;
    const double* const* designColumns(std::size_t rows, const double* const* inputs) const;
    double quantile() const;

    const LRModel& model_;
    mutable std::vector<const ScoreDictVar*> inputs_;
    // The design's columns, the intercept's ones last; reused.
    mutable std::vector<const double*> design_;
    mutable std::vector<double> ones_;
    // The t quantile for quantileDf_; NaN never equals a df, so the first
    // block works it out.
    mutable double quantileDf_ = std::numeric_limits<double>::quiet_NaN();
    mutable double quantile_ = 0.0;
};

} // namespace MCQuillon_931
