#include "math/MCDistFun.h"
#include "math/MCMV.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using MCCommon_931::MCMV;
using MCMath_931::MCDistFun;

namespace {

const double kMissing = MCMV::Missing();
const double kHuge = std::numeric_limits<double>::max();

struct Row {
    std::string name;
    std::vector<double> values, weights, limits;
    long mode;
    double percent;
    double expected;
    long status;
};

TEST(GroupedPercentileTest, Table) {
    const std::vector<double> v123 = {1, 2, 3}, w111 = {1, 1, 1};
    const std::vector<Row> rows = {
        {"points: median", v123, w111, {}, 0, 50, 2, 0},
        {"points: negative mode", v123, w111, {}, -3, 50, 2, 0},
        {"points: between midpoints", v123, w111, {}, 0, 25, 1.25, 0},
        {"points: at the last midpoint", v123, w111, {}, 0, 250.0 / 3, 3, 0},
        {"points: below the first midpoint", v123, w111, {}, 0, 10, kMissing, 1},
        {"points: above the last midpoint", v123, w111, {}, 0, 95, kMissing, 2},
        {"points: between groups of weight 0", {1, 2, 3, 4}, {1, 0, 0, 1}, {}, 0, 50, kMissing, 0},
        {"centred classes: median", v123, w111, {1}, 1, 50, 2, 0},
        {"centred classes: 0 percent", v123, w111, {1}, 1, 0, 0.5, 0},
        {"centred classes: 100 percent", v123, w111, {1}, 1, 100, 3.5, 0},
        {"centred classes: width 2", v123, w111, {2}, 1, 50, 2, 0},
        {"centred classes: empty middle class", v123, {1, 0, 1}, {1}, 1, 50, 1.5, 0},
        {"centred classes: empty first class", {1, 2}, {0, 2}, {1}, 1, 0, kMissing, 0},
        {"centred classes: beyond 100 percent", v123, w111, {1}, 1, 120, kMissing, 0},
        {"bounded classes: median", {5, 15}, {1, 1}, {0, 10}, 2, 50, 10, 0},
        {"bounded classes: 0 percent", {5, 15}, {1, 1}, {0, 10}, 2, 0, 0, 0},
        {"bounded classes: in the last class", {5, 15}, {1, 1}, {0, 10}, 2, 75, 15, 0},
        {"bounded classes: values below the first boundary",
         {5, 15, 25},
         w111,
         {10, 20},
         2,
         50,
         17.5,
         0},
        {"bounded classes: nothing above the last boundary",
         {5, 15},
         {1, 1},
         {0, 20},
         2,
         75,
         15,
         0},
        {"bounded classes: beyond an empty last class",
         {5, 15},
         {1, 1},
         {0, 20},
         2,
         110,
         kMissing,
         0},
        {"one group", {1}, {1}, {}, 0, 50, kMissing, -1},
        // Found by fuzzing: interpolating between the ends of the double
        // range gave -inf with status 0.
        {"points: interpolation overflows",
         {kHuge, -kHuge},
         {-1e300, kHuge},
         {},
         -1,
         0,
         kMissing,
         -1},
        {"weights whose sum overflows", v123, {kHuge, kHuge, 1}, {}, 0, 50, kMissing, -1},
    };
    for (const Row& row : rows) {
        double result = 0;
        long status = 99;
        MCDistFun::GPTile(static_cast<long>(row.values.size()), row.percent, row.values.data(),
                          row.weights.data(), row.limits.empty() ? nullptr : row.limits.data(),
                          row.mode, result, status);
        EXPECT_DOUBLE_EQ(result, row.expected) << row.name;
        EXPECT_EQ(status, row.status) << row.name;
    }
}

TEST(GroupedPercentileTest, NullArraysAreRefused) {
    const double values[] = {1, 2, 3}, weights[] = {1, 1, 1};
    struct Case {
        std::string name;
        const double *values, *weights, *limits;
        long mode;
    };
    const std::vector<Case> cases = {
        {"no values", nullptr, weights, nullptr, 0},
        {"no weights", values, nullptr, nullptr, 0},
        {"no class width", values, weights, nullptr, 1},
        {"no boundaries", values, weights, nullptr, 3},
    };
    for (const Case& c : cases) {
        double result = 0;
        long status = 99;
        MCDistFun::GPTile(3, 50, c.values, c.weights, c.limits, c.mode, result, status);
        EXPECT_EQ(result, kMissing) << c.name;
        EXPECT_EQ(status, -1) << c.name;
    }
}

} // namespace
