#include "model/PackedCovariance.h"

#include "model/PCovMatrix.h"
#include "ProbeModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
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

PackedCovariance CovarianceForm(const testing::ProbeModel& model, std::size_t n) {
    PackedCovariance packed;
    packed.Assign(model.GetPCovMatrix(), n);
    return packed;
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

// Values whose products and sums round, so that any change in the order
// of the terms shows in the last bits.
double RoundingValue(std::size_t i) {
    return std::sin(0.7 * static_cast<double>(i) + 0.3) * 3.1;
}

// WholeForms over rows given column by column (a whole chunk of rows and
// a part of one) equals WholeForm row by row, bit for bit.
void ExpectRowsGiveTheirOwnForms(const PackedCovariance& packed, const std::vector<double>& x) {
    constexpr std::size_t kRows = 11;
    const std::size_t n = x.size();
    std::vector<std::vector<double>> columns(n, std::vector<double>(kRows));
    std::vector<const double*> columnStarts;
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t r = 0; r < kRows; ++r) {
            columns[j][r] = x[j] * RoundingValue(r * 7 + j) - static_cast<double>(r);
        }
        columnStarts.push_back(columns[j].data());
    }
    std::vector<double> forms(kRows);
    packed.WholeForms(kRows, columnStarts.data(), forms.data());
    for (std::size_t r = 0; r < kRows; ++r) {
        std::vector<double> design(n);
        for (std::size_t j = 0; j < n; ++j) {
            design[j] = columns[j][r];
        }
        EXPECT_EQ(std::bit_cast<std::uint64_t>(forms[r]),
                  std::bit_cast<std::uint64_t>(packed.WholeForm(design.data())))
            << "n " << n << ", row " << r;
    }
}

TEST(PackedCovarianceTest, EveryPathGivesTheSameBitsForTheSameTerms) {
    // The same n x n form four ways: as the whole dimension (with and
    // without the positions), ahead of a zero (a dense prefix of a longer
    // form), and behind a zero (gathered positions). All must sum the same
    // terms in the same order.
    for (std::size_t n = 1; n <= 20; ++n) {
        const auto cell = [](std::size_t r, std::size_t c) {
            return RoundingValue(r * 31 + c) + (r == c ? 4.0 : 0.0);
        };
        const auto whole = CovarianceModel(n, cell);
        const auto prefix = CovarianceModel(n + 1, [&](std::size_t r, std::size_t c) {
            return c < n ? cell(r, c) : 0.5;
        });
        const auto shifted = CovarianceModel(n + 1, [&](std::size_t r, std::size_t c) {
            return r == 0 ? 0.5 : cell(r - 1, c - 1);
        });
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = RoundingValue(i + 100);
        }
        std::vector<double> xPrefix = x;
        xPrefix.push_back(0.0);
        std::vector<double> xShifted{0.0};
        xShifted.insert(xShifted.end(), x.begin(), x.end());

        double forms[3];
        const std::pair<const testing::ProbeModel*, const std::vector<double>*> cases[] = {
            {whole.get(), &x}, {prefix.get(), &xPrefix}, {shifted.get(), &xShifted}};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::vector<double>& values = *cases[k].second;
            PackedCovariance packed;
            packed.Assign(cases[k].first->GetPCovMatrix(), values.size());
            std::vector<int> used;
            NonzeroPositions(values.data(), values.size(), used);
            forms[k] = packed.QuadraticForm(values.data(), used);
        }
        EXPECT_EQ(CovarianceForm(*whole, n).WholeForm(x.data()), forms[0]) << "n " << n;
        EXPECT_EQ(forms[0], forms[1]) << "n " << n;
        EXPECT_EQ(forms[0], forms[2]) << "n " << n;
        EXPECT_NEAR(forms[0], FullSum(CovarianceForm(*whole, n), x), 1e-12 * std::fabs(forms[0]))
            << "n " << n;
        ExpectRowsGiveTheirOwnForms(CovarianceForm(*whole, n), x);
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
