#include "families/LinearRowPlan.h"

#include "core_interface/dictionary/ScoreDictVar.h"
#include "families/LRModel.h"
#include "families/LinearUncertainty.h"
#include "families/TwoSidedT05.h"

#include <algorithm>
#include <cmath>

namespace MCQuillon_931 {

LinearRowPlan::LinearRowPlan(const LRModel& model) : model_(model) {}

bool LinearRowPlan::Applies() const {
    const LRModel& model = model_;
    inputs_.clear();
    if (model.designFromPPMatrix_ || model.needDerivedPredictor_ || !model.fitsWorkAreas()) {
        return false;
    }
    const std::size_t q = model.predictorVars_.size();
    const std::size_t dimension = model.covariance_.Dimension();
    // Any other dimension takes the per-case variance over a longer form.
    if (dimension != 0 && dimension != q + 1) {
        return false;
    }
    for (std::size_t k = 0; k < q; ++k) {
        const ScoreDictVar* var = model.predictorVars_[k];
        if (var == nullptr || model.RoleOf(static_cast<int>(k)) != ScoreModel::ROLE_COVARIATE ||
            var->IsDerived() || !var->IsPlainNumeric()) {
            inputs_.clear();
            return false;
        }
        inputs_.push_back(var);
    }
    design_.reserve(q + 1);
    return true;
}

double LinearRowPlan::quantile() const {
    if (!(model_.df_ == quantileDf_)) {
        quantile_ = TwoSidedT05(model_.df_);
        quantileDf_ = model_.df_;
    }
    return quantile_;
}

// Term by term across the rows: each row's sum starts at the intercept and
// takes the terms in predictor order, as the per-case loop does.
void LinearRowPlan::predict(std::size_t rows, const double* const* inputs,
                            double* predicted) const {
    const std::size_t q = inputs_.size();
    const double* betas = model_.betas_.data();
    std::fill_n(predicted, rows, betas[q]);
    for (std::size_t i = 0; i < q; ++i) {
        const double beta = betas[i];
        // The per-case loop skips a zero estimate: adding its +0 would turn
        // a sum of -0 into +0.
        if (beta == 0.0) {
            continue;
        }
        const double* column = inputs[i];
        for (std::size_t r = 0; r < rows; ++r) {
            predicted[r] += beta * column[r];
        }
    }
}

void LinearRowPlan::ScoreRows(std::size_t rows, const double* const* inputs,
                              const Outputs& outputs) const {
    predict(rows, inputs, outputs.predicted);
    if (model_.predictionOnly_) {
        return;
    }
    double* variance = outputs.stdDev;
    const PackedCovariance& covariance = model_.covariance_;
    if (covariance.Dimension() == 0) {
        std::fill_n(variance, rows, 0.0);
    } else {
        covariance.WholeForms(rows, designColumns(rows, inputs), variance);
    }
    const double t = quantile();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t r = 0; r < rows; ++r) {
        // The per-case path sums such a variance again term by term.
        if (!std::isfinite(variance[r])) {
            outputs.predicted[r] = kNaN;
            outputs.stdDev[r] = kNaN;
            outputs.lower[r] = kNaN;
            outputs.upper[r] = kNaN;
            continue;
        }
        const double stdErr = StandardErrorOf(variance[r]);
        outputs.stdDev[r] = stdErr;
        IntervalOf(outputs.predicted[r], stdErr, t, outputs.lower[r], outputs.upper[r]);
    }
}

// The inputs, then the intercept's column of ones.
const double* const* LinearRowPlan::designColumns(std::size_t rows,
                                                  const double* const* inputs) const {
    const std::size_t q = inputs_.size();
    if (ones_.size() < rows) {
        ones_.assign(rows, 1.0);
    }
    design_.assign(inputs, inputs + q);
    design_.push_back(ones_.data());
    return design_.data();
}

} // namespace MCQuillon_931
