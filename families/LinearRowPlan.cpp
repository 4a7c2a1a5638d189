#include "families/LinearRowPlan.h"

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/NumericValue.h"
#include "families/LRModel.h"
#include "families/LinearUncertainty.h"
#include "families/TwoSidedT05.h"
#include "model/PPCMatrix.h"

#include <algorithm>
#include <cmath>

namespace MCQuillon_931 {

LinearRowPlan::LinearRowPlan(const LRModel& model) : model_(model) {}

bool LinearRowPlan::Applies() const {
    inputs_.clear();
    terms_.clear();
    design_.clear();
    used_.clear();
    if (!takesInputs()) {
        inputs_.clear();
        return false;
    }
    return model_.designFromPPMatrix_ ? plansByPPMatrix() : plansByPredictor();
}

// Every predictor a covariate of a plain numeric field of the data.
bool LinearRowPlan::takesInputs() const {
    const LRModel& model = model_;
    if (model.needDerivedPredictor_ || !model.fitsWorkAreas()) {
        return false;
    }
    for (std::size_t k = 0; k < model.predictorVars_.size(); ++k) {
        const ScoreDictVar* var = model.predictorVars_[k];
        if (var == nullptr || model.RoleOf(static_cast<int>(k)) != ScoreModel::ROLE_COVARIATE ||
            var->IsDerived() || !var->IsPlainNumeric()) {
            return false;
        }
        inputs_.push_back(var);
    }
    return true;
}

// Coefficient i of predictor i, the intercept last; the variance over the
// whole row, with the intercept's 1.
bool LinearRowPlan::plansByPredictor() const {
    const std::size_t q = inputs_.size();
    const std::size_t dimension = model_.covariance_.Dimension();
    // Any other dimension takes the per-case variance over a longer form.
    if (dimension != 0 && dimension != q + 1) {
        return false;
    }
    const double* betas = model_.betas_.data();
    start_ = betas[q];
    for (std::size_t i = 0; i < q; ++i) {
        // The per-case loop skips a zero estimate: adding its +0 would turn
        // a sum of -0 into +0.
        if (betas[i] != 0.0) {
            terms_.push_back({static_cast<int>(i), betas[i]});
        }
        design_.push_back(static_cast<int>(i));
    }
    design_.push_back(kConstant);
    whole_ = true;
    return true;
}

// Each parameter's design from its PPMatrix cells; a parameter whose
// estimate is 0 has design 0 and drops out of the form, as per case.
bool LinearRowPlan::plansByPPMatrix() const {
    const int p = static_cast<int>(model_.parameterMap_.size());
    const double* betas = model_.betas_.data();
    start_ = 0.0;
    for (int i = 0; i < p; ++i) {
        int input = kConstant;
        if (betas[i] == 0.0) {
            continue;
        }
        if (!singleCovariateOf(i, input)) {
            return false;
        }
        terms_.push_back({input, betas[i]});
        design_.push_back(input);
        used_.push_back(i);
    }
    const std::size_t dimension = model_.covariance_.Dimension();
    whole_ = used_.size() == dimension && used_.size() == static_cast<std::size_t>(p);
    return true;
}

// One cell of exponent 1 makes the design the covariate's number itself
// (1 * v); no cell makes it 1. Anything else (powers, products) is left to
// the per-case path.
bool LinearRowPlan::singleCovariateOf(int parameter, int& input) const {
    const PPCMatrix* matrix = model_.GetPPCMatrix();
    input = kConstant;
    if (matrix == nullptr) {
        return true;
    }
    int cells = 0;
    bool single = true;
    matrix->VisitCells(parameter, [&](int k, const ScoreValue* cell) {
        const NumericValue* number = NumericValue::AsNumber(cell);
        const double exponent = number != nullptr ? number->GetDoubleValue() : cell->GetDouble();
        single &= exponent == 1.0 && k >= 0 && static_cast<std::size_t>(k) < inputs_.size();
        input = k;
        ++cells;
    });
    if (cells == 0) {
        input = kConstant;
        return true;
    }
    return single && cells == 1;
}

double LinearRowPlan::quantile() const {
    if (!(model_.df_ == quantileDf_)) {
        quantile_ = TwoSidedT05(model_.df_);
        quantileDf_ = model_.df_;
    }
    return quantile_;
}

const double* LinearRowPlan::columnOf(int input, const double* const* inputs) const {
    return input == kConstant ? ones_.data() : inputs[input];
}

// Term by term across the rows: each row's sum starts where the per-case
// sum does and takes the terms in the same order.
void LinearRowPlan::predict(std::size_t rows, const double* const* inputs,
                            double* predicted) const {
    std::fill_n(predicted, rows, start_);
    for (const Term& term : terms_) {
        const double beta = term.beta;
        const double* column = columnOf(term.input, inputs);
        for (std::size_t r = 0; r < rows; ++r) {
            predicted[r] += beta * column[r];
        }
    }
}

void LinearRowPlan::variances(std::size_t rows, const double* const* inputs,
                              double* variance) const {
    const PackedCovariance& covariance = model_.covariance_;
    if (covariance.Dimension() == 0) {
        std::fill_n(variance, rows, 0.0);
        return;
    }
    columns_.clear();
    for (int input : design_) {
        columns_.push_back(columnOf(input, inputs));
    }
    if (whole_) {
        covariance.WholeForms(rows, columns_.data(), variance);
        return;
    }
    // The per-case design vector: zeros where an estimate is 0.
    row_.assign(model_.parameterMap_.size(), 0.0);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t u = 0; u < used_.size(); ++u) {
            row_[static_cast<std::size_t>(used_[u])] = columns_[u][r];
        }
        variance[r] = covariance.QuadraticForm(row_.data(), used_);
    }
}

void LinearRowPlan::ScoreRows(std::size_t rows, const double* const* inputs,
                              const Outputs& outputs) const {
    if (ones_.size() < rows) {
        ones_.assign(rows, 1.0);
    }
    double* predicted = outputs.predicted;
    predict(rows, inputs, predicted);
    if (model_.predictionOnly_) {
        return;
    }
    double* variance = outputs.stdDev;
    variances(rows, inputs, variance);
    // The per-case path sums a variance that is not finite again term by
    // term: a NaN prediction sends the row there.
    for (std::size_t r = 0; r < rows; ++r) {
        if (!std::isfinite(variance[r])) {
            predicted[r] = std::numeric_limits<double>::quiet_NaN();
        }
    }
    StandardErrorsOf(rows, variance, outputs.stdDev);
    IntervalsOf(rows, predicted, outputs.stdDev, quantile(), outputs.lower, outputs.upper);
}

} // namespace MCQuillon_931
