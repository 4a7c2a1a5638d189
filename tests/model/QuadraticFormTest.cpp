#include "model/QuadraticForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace MCQuillon_931 {
namespace {

// x'Vx term by term over the whole matrix, as the oracle.
double FullSum(const std::vector<double>& v, std::size_t n, const std::vector<double>& x) {
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            sum += v[i * n + j] * x[i] * x[j];
        }
    }
    return sum;
}

// A symmetric n x n matrix of small whole numbers, so that every sum is
// exact and any order gives the same number.
std::vector<double> WholeSymmetric(std::size_t n) {
    std::vector<double> v(n * n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
            const double cell = static_cast<double>((i * 7 + j * 3) % 11) - 4.0;
            v[i * n + j] = cell;
            v[j * n + i] = cell;
        }
    }
    return v;
}

TEST(QuadraticFormTest, MatchesTheFullSumOverTheNonzeroPositions) {
    struct Row {
        const char* name;
        std::vector<double> x;
    } rows[] = {
        {"dense, a multiple of four", {1, 2, -3, 4, 5, -6, 7, 8}},
        {"dense, with a remainder", {1, 2, -3, 4, 5, -6, 7, 8, 9, -1, 2}},
        {"zeros inside", {0, 2, 0, 4, 5, 0, 7, 0, 9, -1, 0, 3, 1}},
        {"zeros at the end only", {3, -2, 1, 5, 0, 0, 0}},
        {"one position", {0, 0, 0, 6, 0}},
        {"all zero", {0, 0, 0}},
    };
    for (const Row& row : rows) {
        const std::size_t n = row.x.size();
        const std::vector<double> v = WholeSymmetric(n);
        std::vector<int> used;
        used.reserve(n);
        NonzeroPositions(row.x.data(), n, used);
        for (int position : used) {
            EXPECT_NE(row.x[static_cast<std::size_t>(position)], 0.0) << row.name;
        }
        EXPECT_EQ(SymmetricQuadraticForm(v.data(), n, row.x.data(), used), FullSum(v, n, row.x))
            << row.name;
    }
}

TEST(QuadraticFormTest, ReadsOnlyTheUpperHalfWithinTheStride) {
    // A 3 x 3 block in rows of 5: the lower half and the padding hold NaN.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> v{
        2.0, 1.0,  -1.0, nan, nan, //
        nan, 3.0,  0.5,  nan, nan, //
        nan, nan,  4.0,  nan, nan,
    };
    const std::vector<double> x{1.0, -2.0, 0.5};
    const std::vector<int> used{0, 1, 2};
    // 2 + 12 + 1 + 2 * (1 * -2 + -1 * 0.5 + 0.5 * -2 * 0.5)
    EXPECT_EQ(SymmetricQuadraticForm(v.data(), 5, x.data(), used), 9.0);
}

TEST(QuadraticFormTest, AnInfiniteValueAgainstAZeroCellIsNotFinite) {
    // The caller recomputes such a sum term by term.
    const std::vector<double> v{1.0, 0.0, 0.0, 1.0};
    const std::vector<double> x{std::numeric_limits<double>::infinity(), 1.0};
    const std::vector<int> used{0, 1};
    EXPECT_FALSE(std::isfinite(SymmetricQuadraticForm(v.data(), 2, x.data(), used)));
}

} // namespace
} // namespace MCQuillon_931
