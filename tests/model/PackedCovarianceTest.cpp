#include "model/PackedCovariance.h"

#include "model/PCovMatrix.h"
#include "ProbeModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace MCQuillon_931 {
namespace {

// A linear model with parameters p0 .. p(n - 1) whose covariance matrix
// cell(r, c) fills for c >= r.
template <class Cell> std::unique_ptr<testing::ProbeModel> CovarianceModel(std::size_t n, Cell cell) {
    auto model = std::make_unique<testing::ProbeModel>();
    const auto name = [](std::size_t i) { return "p" + std::to_string(i); };
    for (std::size_t i = 0; i < n; ++i) {
        model->AddParameter(name(i), name(i));
    }
    PCovMatrix* matrix = model->CreatePCovMatrix();
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = r; c < n; ++c) {
            EXPECT_TRUE(matrix->SetCell(name(r), name(c), cell(r, c)));
        }
    }
    return model;
}

// Small whole numbers, so that every sum is exact and any order gives the
// same number.
double WholeCell(std::size_t r, std::size_t c) {
    return static_cast<double>((r * 7 + c * 3) % 11) - 4.0;
}

// x'Vx term by term over the whole matrix, as the oracle.
double FullSum(const PackedCovariance& v, const std::vector<double>& x) {
    double sum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (std::size_t j = 0; j < x.size(); ++j) {
            sum += v.At(i, j) * x[i] * x[j];
        }
    }
    return sum;
}

TEST(PackedCovarianceTest, HoldsBothHalvesAndZerosPastTheMatrix) {
    const auto model =
        CovarianceModel(3, [](std::size_t r, std::size_t c) { return 10.0 * r + c + 1.0; });
    PackedCovariance packed;
    packed.Assign(model->GetPCovMatrix(), 4);
    ASSERT_EQ(packed.Dimension(), 4u);
    for (std::size_t r = 0; r < 4; ++r) {
        for (std::size_t c = 0; c < 4; ++c) {
            const double stored = r < 3 && c < 3 ? 10.0 * std::min(r, c) + std::max(r, c) + 1.0
                                                 : 0.0;
            EXPECT_EQ(packed.At(r, c), stored) << r << "," << c;
        }
    }
    PackedCovariance none;
    none.Assign(nullptr, 2);
    EXPECT_EQ(none.At(1, 0), 0.0);
}

TEST(PackedCovarianceTest, QuadraticFormMatchesTheFullSumOverTheNonzeroPositions) {
    struct Row {
        const char* name;
        std::vector<double> x;
    } rows[] = {
        {"dense, a multiple of eight", {1, 2, -3, 4, 5, -6, 7, 8, 1, 2, -3, 4, 5, -6, 7, 8}},
        {"dense, with a remainder", {1, 2, -3, 4, 5, -6, 7, 8, 9, -1, 2}},
        {"zeros inside", {0, 2, 0, 4, 5, 0, 7, 0, 9, -1, 0, 3, 1, 2, 2, 0, 5, 6, 1, 0, 3}},
        {"zeros at the end only", {3, -2, 1, 5, 0, 0, 0}},
        {"one position", {0, 0, 0, 6, 0}},
        {"all zero", {0, 0, 0}},
    };
    for (const Row& row : rows) {
        const std::size_t n = row.x.size();
        const auto model = CovarianceModel(n, WholeCell);
        PackedCovariance packed;
        packed.Assign(model->GetPCovMatrix(), n);
        std::vector<int> used;
        NonzeroPositions(row.x.data(), n, used);
        for (int position : used) {
            EXPECT_NE(row.x[static_cast<std::size_t>(position)], 0.0) << row.name;
        }
        EXPECT_EQ(packed.QuadraticForm(row.x.data(), used), FullSum(packed, row.x)) << row.name;
    }
}

TEST(PackedCovarianceTest, AnInfiniteValueAgainstAZeroCellIsNotFinite) {
    // The caller recomputes such a sum term by term.
    const auto model =
        CovarianceModel(2, [](std::size_t r, std::size_t c) { return r == c ? 1.0 : 0.0; });
    PackedCovariance packed;
    packed.Assign(model->GetPCovMatrix(), 2);
    const std::vector<double> x{std::numeric_limits<double>::infinity(), 1.0};
    const std::vector<int> used{0, 1};
    EXPECT_FALSE(std::isfinite(packed.QuadraticForm(x.data(), used)));
}

} // namespace
} // namespace MCQuillon_931
