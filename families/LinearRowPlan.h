#pragma once
// The linear regression's plan for runs of plain rows: every predictor a
// covariate of a plain numeric field, no derived fields; the design by
// predictor, or from a PPMatrix whose parameters are each one covariate to
// the power 1 or a constant. A row with zeros sums its variance over its
// nonzero positions, as per case. Per row the same operations in the same order
// as LRModel::GetScore: the prediction summed in the same order (across
// rows at once, each row's sum unchanged), the variance from the same
// quadratic form, the same standard error and interval. It reads the
// model's live estimates and settings, so it never goes stale.

#include "families/RowBlockPlan.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace MCQuillon_931 {

class LRModel;

// The widest covariance whose forms WholeForms takes for rows side by side.
inline constexpr std::size_t kLongestSideBySide = 64;

class LinearRowPlan : public RowBlockPlan {
public:
    // The model must outlive the plan.
    explicit LinearRowPlan(const LRModel& model);

    bool Applies() const override;
    const std::vector<const ScoreDictVar*>& Inputs() const override { return inputs_; }
    void ScoreRows(std::size_t rows, const double* const* inputs,
                   const std::uint8_t* mayHoldZero, const Outputs& outputs) const override;

private:
    // A design position's numbers: input `input`'s, or 1 where it is -1.
    static constexpr int kConstant = -1;
    struct Term {
        int input;
        double beta;
    };

    bool takesInputs() const;
    bool plansByPredictor() const;
    bool plansByPPMatrix() const;
    // The input a PPMatrix parameter's cells make its design, or kConstant;
    // false for any other design.
    bool singleCovariateOf(int parameter, int& input) const;
    void predict(std::size_t rows, const double* const* inputs, double* predicted) const;
    void variances(std::size_t rows, const double* const* inputs, double* variance) const;
    // Whether any design column of the block may hold a zero.
    bool designMayHoldZero() const;
    void markZeros(std::size_t rows) const;
    void designRow(std::size_t r) const;
    const double* columnOf(int input, const double* const* inputs) const;
    // Whether the block's numbers of an input hold a zero (kConstant: no).
    bool hasZero(int input) const {
        return input != kConstant && mayHoldZero_[static_cast<std::size_t>(input)] != 0;
    }
    double quantile() const;

    const LRModel& model_;
    mutable std::vector<const ScoreDictVar*> inputs_;
    // The prediction: start_ plus each term's beta times its numbers, in
    // order (the terms of nonzero estimates only, as per case).
    mutable double start_ = 0.0;
    mutable std::vector<Term> terms_;
    // The variance's design, position by position (from the PPMatrix, the
    // parameters_ of the nonzero estimates); whole_ when it is the whole
    // covariance block (WholeForm for a row without zeros).
    mutable std::vector<int> design_;
    mutable std::vector<int> parameters_;
    mutable bool whole_ = true;
    // Work areas, reused.
    mutable std::vector<const double*> columns_;
    mutable std::vector<double> ones_;
    mutable std::vector<double> row_;
    mutable std::vector<int> used_;
    mutable std::vector<std::uint8_t> zeros_;
    // The block's mayHoldZero, while ScoreRows runs.
    mutable const std::uint8_t* mayHoldZero_ = nullptr;
    // The t quantile for quantileDf_; NaN never equals a df, so the first
    // block works it out.
    mutable double quantileDf_ = std::numeric_limits<double>::quiet_NaN();
    mutable double quantile_ = 0.0;
};

} // namespace MCQuillon_931
