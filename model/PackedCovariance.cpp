#include "model/PackedCovariance.h"

#include "model/PCovMatrix.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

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

// The dense form of a short row, written out for a dimension known at
// compile time: the same terms in the same order as contiguousDot and
// QuadraticForm's loop (so the same number), but straight-line code, so
// that the rows' independent sums overlap instead of waiting on loop
// branches whose counts change from row to row.
template <std::size_t From, std::size_t... T>
double unrolledTail([[maybe_unused]] const double* row, [[maybe_unused]] const double* x,
                    std::index_sequence<T...>) {
    double tail = 0.0;
    ((tail += row[From + T] * x[From + T]), ...);
    return tail;
}

template <std::size_t Length, std::size_t... K>
double unrolledDot(const double* row, const double* x, std::index_sequence<K...>) {
    constexpr std::size_t kRounds = Length / kLanes;
    double lanes[kLanes] = {};
    for (std::size_t round = 0; round < kRounds; ++round) {
        ((lanes[K] += row[round * kLanes + K] * x[round * kLanes + K]), ...);
    }
    constexpr std::size_t kDone = kRounds * kLanes;
    return laneTotal(lanes) +
           unrolledTail<kDone>(row, x, std::make_index_sequence<Length - kDone>());
}

template <std::size_t N, std::size_t I>
double denseRowTerm(const double* cells, const double* x) {
    constexpr std::size_t kRowStart = I * N - (I * (I - 1)) / 2;
    const double* row = cells + kRowStart;
    const double offDiagonal =
        unrolledDot<N - I - 1>(row + 1, x + I + 1, std::make_index_sequence<kLanes>());
    return x[I] * (row[0] * x[I] + 2.0 * offDiagonal);
}

// cells: the packed rows of an N x N form; the rows summed in order.
template <std::size_t N, std::size_t... I>
double denseForm([[maybe_unused]] const double* cells, [[maybe_unused]] const double* x,
                 std::index_sequence<I...>) {
    double total = 0.0;
    ((total += denseRowTerm<N, I>(cells, x)), ...);
    return total;
}

using DenseFormFunction = double (*)(const double*, const double*);

// Short forms are where the loop's overhead outweighs its arithmetic.
constexpr std::size_t kLongestUnrolled = 16;

template <std::size_t... N>
constexpr std::array<DenseFormFunction, sizeof...(N)> denseForms(std::index_sequence<N...>) {
    return {[](const double* cells, const double* x) {
        return denseForm<N>(cells, x, std::make_index_sequence<N>());
    }...};
}

// Entry n is the form of dimension n; entry 0 is never called.
constexpr std::array<DenseFormFunction, kLongestUnrolled + 1> kDenseForms =
    denseForms(std::make_index_sequence<kLongestUnrolled + 1>());

// Rows at a time in WholeForms.
constexpr std::size_t kRowChunk = 8;

// Several rows' numbers side by side: each operation acts on each row's
// number alone, as the scalar one does, with the same IEEE rounding.
using RowPair = double __attribute__((vector_size(16)));

// WholeForm's sum for Count vectors of rows (Rows a vector type, or double
// for one row), each row's terms in WholeForm's order (eight lanes and the
// tail per packed row, then the rows' terms in row order); only the rows
// sit side by side.
template <typename Rows, std::size_t Count>
[[gnu::always_inline]] inline void chunkOfFormsIn(const double* cells, std::size_t n,
                                                  const double* const* x, std::size_t first,
                                                  double* forms) {
    constexpr std::size_t kWidth = sizeof(Rows) / sizeof(double);
    Rows total[Count] = {};
    const double* row = cells;
    for (std::size_t i = 0; i < n; row += n - i, ++i) {
        const std::size_t length = n - i - 1;
        const double* offCells = row + 1;
        const double* const* columns = x + i + 1;
        // Eight lanes of zeros add up to +0: a short row needs none.
        Rows lanesTotal[Count] = {};
        std::size_t j = 0;
        if (length >= kLanes) {
            Rows lanes[kLanes][Count] = {};
            for (; j + kLanes <= length; j += kLanes) {
                for (std::size_t k = 0; k < kLanes; ++k) {
                    const double cell = offCells[j + k];
                    const double* column = columns[j + k] + first;
                    for (std::size_t c = 0; c < Count; ++c) {
                        Rows values;
                        std::memcpy(&values, column + kWidth * c, sizeof values);
                        lanes[k][c] += cell * values;
                    }
                }
            }
            for (std::size_t c = 0; c < Count; ++c) {
                lanesTotal[c] = ((lanes[0][c] + lanes[1][c]) + (lanes[2][c] + lanes[3][c])) +
                                ((lanes[4][c] + lanes[5][c]) + (lanes[6][c] + lanes[7][c]));
            }
        }
        Rows tail[Count] = {};
        for (; j < length; ++j) {
            const double cell = offCells[j];
            const double* column = columns[j] + first;
            for (std::size_t c = 0; c < Count; ++c) {
                Rows values;
                std::memcpy(&values, column + kWidth * c, sizeof values);
                tail[c] += cell * values;
            }
        }
        const double* xi = x[i] + first;
        for (std::size_t c = 0; c < Count; ++c) {
            Rows v;
            std::memcpy(&v, xi + kWidth * c, sizeof v);
            total[c] += v * (row[0] * v + 2.0 * (lanesTotal[c] + tail[c]));
        }
    }
    std::memcpy(forms, total, sizeof total);
}

using ChunkOfForms = void (*)(const double*, std::size_t, const double* const*, std::size_t,
                              double*);

void chunkOfFormsInPairs(const double* cells, std::size_t n, const double* const* x,
                         std::size_t first, double* forms) {
    chunkOfFormsIn<RowPair, kRowChunk / 2>(cells, n, x, first, forms);
}

#if defined(__x86_64__)
// Four rows per register where the processor has AVX; AVX without FMA, so
// that no multiply and add is fused into one rounding.
using RowQuad = double __attribute__((vector_size(32)));

__attribute__((target("avx"))) void chunkOfFormsInQuads(const double* cells, std::size_t n,
                                                        const double* const* x, std::size_t first,
                                                        double* forms) {
    chunkOfFormsIn<RowQuad, kRowChunk / 4>(cells, n, x, first, forms);
}

ChunkOfForms chosenChunkOfForms() {
    static const ChunkOfForms chosen =
        __builtin_cpu_supports("avx") ? &chunkOfFormsInQuads : &chunkOfFormsInPairs;
    return chosen;
}
#else
ChunkOfForms chosenChunkOfForms() {
    return &chunkOfFormsInPairs;
}
#endif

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
    // What GetCell(r, c) gives, a row segment at a time: the stored cells
    // inside the readable extent, zeros past it.
    const std::size_t readable = std::min(n, matrix->ReadableExtent());
    const std::vector<std::vector<double>>& rows = matrix->GetMatrix();
    for (std::size_t r = 0; r < readable; ++r) {
        std::copy(rows[r].begin() + static_cast<std::ptrdiff_t>(r),
                  rows[r].begin() + static_cast<std::ptrdiff_t>(readable),
                  cells_.begin() + static_cast<std::ptrdiff_t>(rowStart(r)));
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
    if (dense && count == n_) {
        return WholeForm(x);
    }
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

void PackedCovariance::WholeForms(std::size_t rows, const double* const* x,
                                  double* forms) const {
    const ChunkOfForms chunkOfForms = chosenChunkOfForms();
    std::size_t first = 0;
    for (; first + kRowChunk <= rows; first += kRowChunk) {
        chunkOfForms(cells_.data(), n_, x, first, forms + first);
    }
    // The last few rows one by one, with the same operations.
    for (; first < rows; ++first) {
        chunkOfFormsIn<double, 1>(cells_.data(), n_, x, first, forms + first);
    }
}

double PackedCovariance::WholeForm(const double* x) const {
    // A dense form's rows start where they would in a count x count
    // packing only when count is the whole dimension, as here.
    if (n_ <= kLongestUnrolled) {
        return n_ == 0 ? 0.0 : kDenseForms[n_](cells_.data(), x);
    }
    double total = 0.0;
    for (std::size_t i = 0; i < n_; ++i) {
        const double* row = cells_.data() + rowStart(i);
        total += x[i] * (row[0] * x[i] + 2.0 * contiguousDot(row + 1, x + i + 1, n_ - i - 1));
    }
    return total;
}

} // namespace MCQuillon_931
