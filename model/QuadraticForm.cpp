#include "model/QuadraticForm.h"

namespace MCQuillon_931 {

namespace {

// sum_{b in [from, count)} row[used[b]] * x[used[b]].
double gatheredDot(const double* row, const double* x, const int* used, std::size_t from,
                   std::size_t count) {
    double s0 = 0.0;
    double s1 = 0.0;
    double s2 = 0.0;
    double s3 = 0.0;
    std::size_t b = from;
    for (; b + 4 <= count; b += 4) {
        s0 += row[used[b]] * x[used[b]];
        s1 += row[used[b + 1]] * x[used[b + 1]];
        s2 += row[used[b + 2]] * x[used[b + 2]];
        s3 += row[used[b + 3]] * x[used[b + 3]];
    }
    for (; b < count; ++b) {
        s0 += row[used[b]] * x[used[b]];
    }
    return (s0 + s1) + (s2 + s3);
}

// sum_{j in [from, to)} row[j] * x[j], for a run without zeros.
double contiguousDot(const double* row, const double* x, std::size_t from, std::size_t to) {
    double s0 = 0.0;
    double s1 = 0.0;
    double s2 = 0.0;
    double s3 = 0.0;
    std::size_t j = from;
    for (; j + 4 <= to; j += 4) {
        s0 += row[j] * x[j];
        s1 += row[j + 1] * x[j + 1];
        s2 += row[j + 2] * x[j + 2];
        s3 += row[j + 3] * x[j + 3];
    }
    for (; j < to; ++j) {
        s0 += row[j] * x[j];
    }
    return (s0 + s1) + (s2 + s3);
}

} // namespace

void NonzeroPositions(const double* x, std::size_t n, std::vector<int>& used) {
    used.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != 0.0) {
            used.push_back(static_cast<int>(i));
        }
    }
}

double SymmetricQuadraticForm(const double* v, std::size_t stride, const double* x,
                              const std::vector<int>& used) {
    const std::size_t count = used.size();
    if (count == 0) {
        return 0.0;
    }
    const int* positions = used.data();
    // Positions 0 .. count - 1 in a row: the rows are read contiguously.
    const bool dense = static_cast<std::size_t>(positions[count - 1]) + 1 == count;
    double total = 0.0;
    for (std::size_t a = 0; a < count; ++a) {
        const auto i = static_cast<std::size_t>(positions[a]);
        const double* row = v + i * stride;
        const double offDiagonal = dense ? contiguousDot(row, x, i + 1, count)
                                         : gatheredDot(row, x, positions, a + 1, count);
        total += x[i] * (row[i] * x[i] + 2.0 * offDiagonal);
    }
    return total;
}

} // namespace MCQuillon_931
