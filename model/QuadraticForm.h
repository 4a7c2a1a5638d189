#pragma once
// x'Vx for the variance of a linear predictor, over the symmetric half of V
// and only the positions where x is not 0.

#include <cstddef>
#include <vector>

namespace MCQuillon_931 {

// The positions i < n with x[i] != 0, ascending, into used (cleared
// first; reserve n once so that no case allocates).
void NonzeroPositions(const double* x, std::size_t n, std::vector<int>& used);

// x'Vx for a symmetric V (row-major, row r at v + r * stride) over the
// positions in used: each x_i (V_ii x_i + 2 sum_{j > i} V_ij x_j), the
// inner sums with four accumulators. Only the upper half of V is read. An
// infinite x meets its 0 cells here as 0 * inf: a caller whose result is
// not finite recomputes it term by term, skipping the 0 cells.
double SymmetricQuadraticForm(const double* v, std::size_t stride, const double* x,
                              const std::vector<int>& used);

} // namespace MCQuillon_931
