#include "families/LinearRowPlan.h"

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/NumericValue.h"
#include "families/LRModel.h"
#include "families/LinearUncertainty.h"
#include "families/TwoSidedT05.h"
#include "model/PPCMatrix.h"
#include "model/PackedCovariance.h"

#include <algorithm>
#include <cmath>

namespace MCQuillon_931 {

LinearRowPlan::LinearRowPlan(const LRModel& model) : model_(model) {}

bool LinearRowPlan::Applies() const {
    inputs_.clear();
    terms_.clear();
    design_.clear();
    parameters_.clear();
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
        parameters_.push_back(i);
    }
    const std::size_t dimension = model_.covariance_.Dimension();
    whole_ = parameters_.size() == dimension && parameters_.size() == static_cast<std::size_t>(p);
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

namespace {

// Terms that add to every row: up to four in one pass over the rows, each
// row's sum still taking them one after the other, in order.
template <std::size_t Count>
void addTerms(std::size_t rows, const double* betas, const double* const* columns,
              double* __restrict predicted) {
    for (std::size_t r = 0; r < rows; ++r) {
        double sum = predicted[r];
        for (std::size_t k = 0; k < Count; ++k) {
            sum += betas[k] * columns[k][r];
        }
        predicted[r] = sum;
    }
}

// A term whose numbers may hold a zero: a zero design value adds nothing
// per case, not even its 0 (which would turn a sum of -0 into +0).
void addTermSkippingZeros(std::size_t rows, double beta, const double* column,
                          double* __restrict predicted) {
    for (std::size_t r = 0; r < rows; ++r) {
        if (column[r] != 0.0) {
            predicted[r] += beta * column[r];
        }
    }
}

constexpr std::size_t kTermsPerPass = 4;

} // namespace

// Across the rows: each row's sum starts where the per-case sum does and
// takes the terms in the same order.
void LinearRowPlan::predict(std::size_t rows, const double* const* inputs,
                            double* predicted) const {
    std::fill_n(predicted, rows, start_);
    double betas[kTermsPerPass];
    const double* columns[kTermsPerPass];
    for (std::size_t t = 0; t < terms_.size();) {
        if (hasZero(terms_[t].input)) {
            addTermSkippingZeros(rows, terms_[t].beta, columnOf(terms_[t].input, inputs),
                                 predicted);
            ++t;
            continue;
        }
        std::size_t run = 0;
        for (; run < kTermsPerPass && t < terms_.size() && !hasZero(terms_[t].input); ++run, ++t) {
            betas[run] = terms_[t].beta;
            columns[run] = columnOf(terms_[t].input, inputs);
        }
        switch (run) {
        case 4:
            addTerms<4>(rows, betas, columns, predicted);
            break;
        case 3:
            addTerms<3>(rows, betas, columns, predicted);
            break;
        case 2:
            addTerms<2>(rows, betas, columns, predicted);
            break;
        default:
            addTerms<1>(rows, betas, columns, predicted);
            break;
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
    // Rows side by side reuse each covariance cell across them, but take
    // every design column at each cell: past a few dozen columns those no
    // longer stay in cache, and one row's design at a time does better.
    const bool sideBySide = whole_ && covariance.Dimension() <= kLongestSideBySide;
    if (sideBySide) {
        covariance.WholeForms(rows, columns_.data(), variance);
    }
    // A row with a zero design value sums over its nonzero positions only,
    // as per case; so does every row of a design with zero estimates.
    if (sideBySide && !designMayHoldZero()) {
        return;
    }
    markZeros(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        if (sideBySide && zeros_[r] == 0) {
            continue;
        }
        designRow(r);
        if (whole_ && zeros_[r] == 0) {
            variance[r] = covariance.WholeForm(row_.data());
            continue;
        }
        NonzeroPositions(row_.data(), row_.size(), used_);
        variance[r] = covariance.QuadraticForm(row_.data(), used_);
    }
}

bool LinearRowPlan::designMayHoldZero() const {
    return std::any_of(design_.begin(), design_.end(), [&](int input) { return hasZero(input); });
}

// zeros_[r] = 1 for each row with a zero among its design values.
void LinearRowPlan::markZeros(std::size_t rows) const {
    zeros_.assign(rows, 0);
    for (std::size_t d = 0; d < design_.size(); ++d) {
        const double* column = columns_[d];
        if (!hasZero(design_[d])) {
            continue;
        }
        for (std::size_t r = 0; r < rows; ++r) {
            zeros_[r] |= column[r] == 0.0 ? 1 : 0;
        }
    }
}

// Row r's design vector as the per-case path builds it: by predictor the
// inputs and the intercept's 1; from the PPMatrix one value per parameter,
// 0 where the estimate is 0.
void LinearRowPlan::designRow(std::size_t r) const {
    if (!model_.designFromPPMatrix_) {
        row_.resize(columns_.size());
        for (std::size_t d = 0; d < columns_.size(); ++d) {
            row_[d] = columns_[d][r];
        }
        return;
    }
    row_.assign(model_.parameterMap_.size(), 0.0);
    for (std::size_t d = 0; d < columns_.size(); ++d) {
        row_[static_cast<std::size_t>(parameters_[d])] = columns_[d][r];
    }
}

void LinearRowPlan::ScoreRows(std::size_t rows, const double* const* inputs,
                              const std::uint8_t* mayHoldZero, const Outputs& outputs) const {
    if (ones_.size() < rows) {
        ones_.assign(rows, 1.0);
    }
    mayHoldZero_ = mayHoldZero;
    double* predicted = outputs.predicted;
    predict(rows, inputs, predicted);
    if (model_.predictionOnly_) {
        return;
    }
    double* variance = outputs.stdDev;
    variances(rows, inputs, variance);
    // The per-case path sums a variance that is not finite again term by
    // term: a NaN prediction sends the row there.
    // Written as a select, so that the loop is vectorised: NaN fails the
    // comparison as infinity does.
    const double largest = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t r = 0; r < rows; ++r) {
        predicted[r] = std::fabs(variance[r]) <= largest ? predicted[r] : nan;
    }
    StandardErrorsOf(rows, variance, outputs.stdDev);
    IntervalsOf(rows, predicted, outputs.stdDev, quantile(), outputs.lower, outputs.upper);
}

} // namespace MCQuillon_931
