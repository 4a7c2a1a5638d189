#include "model/PackedCovariance.h"

#include "model/PCovMatrix.h"

namespace MCQuillon_931 {

namespace {

// Eight running sums, lane k taking term k of each round of eight:
// independent chains that the compiler can keep in vector registers, with
// the same number whether it does or not.
constexpr std::size_t kLanes = 8;

double laneTotal(const double (&lanes)[kLanes]) {
    return ((lanes[0] + lanes[1]) + (lanes[2] + lanes[3])) +
           ((lanes[4] + lanes[5]) + (lanes[6] + lanes[7]));
}

// sum_{b in [from, count)} row[used[b] - shift] * x[used[b]].
double gatheredDot(const double* row, std::size_t shift, const double* x, const int* used,
                   std::size_t from, std::size_t count) {
    double lanes[kLanes] = {};
    std::size_t b = from;
    for (; b + kLanes <= count; b += kLanes) {
        for (std::size_t k = 0; k < kLanes; ++k) {
            const auto j = static_cast<std::size_t>(used[b + k]);
            lanes[k] += row[j - shift] * x[j];
        }
    }
    // The few terms past the last full round, in one register.
    double tail = 0.0;
    for (; b < count; ++b) {
        const auto j = static_cast<std::size_t>(used[b]);
        tail += row[j - shift] * x[j];
    }
    return laneTotal(lanes) + tail;
}

// sum_{k < length} row[k] * x[k], for a run without zeros.
double contiguousDot(const double* row, const double* x, std::size_t length) {
    double lanes[kLanes] = {};
    std::size_t j = 0;
    for (; j + kLanes <= length; j += kLanes) {
        for (std::size_t k = 0; k < kLanes; ++k) {
            lanes[k] += row[j + k] * x[j + k];
        }
    }
    double tail = 0.0;
    for (; j < length; ++j) {
        tail += row[j] * x[j];
    }
    return laneTotal(lanes) + tail;
}

} // namespace

void NonzeroPositions(const double* x, std::size_t n, std::vector<int>& used) {
    used.resize(n);
    // Every position is written and the count moves only past a nonzero
    // one: no branch to mispredict.
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        used[count] = static_cast<int>(i);
        count += x[i] != 0.0 ? 1 : 0;
    }
    used.resize(count);
}

void PackedCovariance::Assign(const PCovMatrix* matrix, std::size_t n) {
    n_ = n;
    cells_.assign(n * (n + 1) / 2, 0.0);
    if (matrix == nullptr) {
        return;
    }
    std::size_t cell = 0;
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = r; c < n; ++c) {
            cells_[cell++] = matrix->GetCell(static_cast<int>(r), static_cast<int>(c));
        }
    }
}

double PackedCovariance::QuadraticForm(const double* x, const std::vector<int>& used) const {
    const std::size_t count = used.size();
    if (count == 0) {
        return 0.0;
    }
    const int* positions = used.data();
    // Positions 0 .. count - 1 in a row: each row is read contiguously.
    const bool dense = static_cast<std::size_t>(positions[count - 1]) + 1 == count;
    double total = 0.0;
    for (std::size_t a = 0; a < count; ++a) {
        const auto i = static_cast<std::size_t>(positions[a]);
        const double* row = cells_.data() + rowStart(i);
        const double offDiagonal = dense ? contiguousDot(row + 1, x + i + 1, count - i - 1)
                                         : gatheredDot(row, i, x, positions, a + 1, count);
        total += x[i] * (row[0] * x[i] + 2.0 * offDiagonal);
    }
    return total;
}

} // namespace MCQuillon_931
