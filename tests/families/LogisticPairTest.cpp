#include "families/LogisticPair.h"

#include <gtest/gtest.h>

#include <cmath>

namespace MCQuillon_931 {
namespace {

// Every finite pair gives two probabilities that add up to 1, also where
// the exponentials overflow or underflow together.
TEST(LogisticPairTest, ProbabilitiesAddUpToOneForEveryFinitePair) {
    const double justBelow = kLogisticOverflowLimit - 0.01;
    const struct {
        const char* name;
        double lin0, lin1;
        double first; // probability of category 0
    } rows[] = {
        {"equal", 0.0, 0.0, 0.5},
        {"plain", 1.0, 0.0, 1.0 / (1.0 + std::exp(-1.0))},
        {"both just below the overflow limit", justBelow, justBelow, 0.5},
        {"both just below, apart", justBelow, justBelow - 1.0, 1.0 / (1.0 + std::exp(-1.0))},
        {"both below minus the limit", -800.0, -800.0, 0.5},
        {"both below minus the limit, apart", -800.0, -801.0, 1.0 / (1.0 + std::exp(-1.0))},
        {"one above the limit", 800.0, 0.0, 1.0},
        {"one far below", 0.0, -800.0, 1.0},
    };
    for (const auto& row : rows) {
        const double lin[2] = {row.lin0, row.lin1};
        double p[2];
        LogisticPairProbabilities(lin, p);
        EXPECT_NEAR(p[0], row.first, 1e-15) << row.name;
        EXPECT_NEAR(p[0] + p[1], 1.0, 1e-15) << row.name;
    }
}

} // namespace
} // namespace MCQuillon_931
