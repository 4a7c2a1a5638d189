#pragma once
// The covariance block of a model's parameters as its packed upper half,
// and the variance x'Vx of a linear predictor over it. Half the bytes of
// the full matrix, read front to back: a thousand parameters take 4 MB
// instead of 8, which a case streams once.

#include <cstddef>
#include <vector>

namespace MCQuillon_931 {

class PCovMatrix;

// The positions i < n with x[i] != 0, ascending, into used (cleared
// first; reserve n once so that no case allocates).
void NonzeroPositions(const double* x, std::size_t n, std::vector<int>& used);

class PackedCovariance {
public:
    // Cells (r, c) with c >= r of the matrix's first n rows and columns
    // (0.0 past its parameter block); no matrix gives zeros.
    void Assign(const PCovMatrix* matrix, std::size_t n);
    std::size_t Dimension() const { return n_; }

    // V_ij for i, j < n, either half.
    double At(std::size_t i, std::size_t j) const {
        return i <= j ? cells_[rowStart(i) + (j - i)] : cells_[rowStart(j) + (i - j)];
    }

    // x'Vx over the positions in used: each x_i (V_ii x_i + 2 sum_{j > i}
    // V_ij x_j), the inner sums in eight lanes. An infinite x meets its 0
    // cells here as 0 * inf: a caller whose result is not finite
    // recomputes it term by term, skipping the 0 cells.
    double QuadraticForm(const double* x, const std::vector<int>& used) const;
    // The same number as QuadraticForm when every x_i, i < Dimension(), is
    // nonzero, without the list of positions.
    double WholeForm(const double* x) const;
    // WholeForm of each of `rows` designs given column by column: x[j][r]
    // is position j of row r's design, forms[r] its form. The same
    // operations per row as WholeForm, hence the same bits, over several
    // rows at once so that the rows fill the vector lanes.
    void WholeForms(std::size_t rows, const double* const* x, double* forms) const;

private:
    // Row i holds V_ii .. V_i(n-1), after the n + (n - 1) + ... cells of
    // the rows above.
    std::size_t rowStart(std::size_t i) const { return i * n_ - (i * (i - 1)) / 2; }

    std::size_t n_ = 0;
    std::vector<double> cells_;
};

} // namespace MCQuillon_931
