#include "families/CumulativeLink.h"

#include "core_interface/values/NumericValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace MCQuillon_931 {
namespace {

const double kMissing = NumericValue::GetSysmisValue();

// Each link at and around the points where exp() is cut off.
TEST(CumulativeLinkTest, CumulativeProbabilityAtAndAroundItsGuards) {
    struct Row {
        CumulLinkFunction link;
        double z;
        double expected;
    } rows[] = {
        {CUMUL_LOGIT, 0.0, 0.5},
        {CUMUL_LOGIT, 2.0, std::exp(2.0) / (std::exp(2.0) + 1.0)},
        {CUMUL_LOGIT, 709.0, 1.0},
        {CUMUL_LOGIT, 709.5, 1.0},
        {CUMUL_LOGIT, -708.0, 0.0},
        {CUMUL_LOGIT, -707.5, std::exp(-707.5) / (std::exp(-707.5) + 1.0)},
        {CUMUL_CAUCHIT, 1.0, 0.75},
        {CUMUL_CAUCHIT, -1.0, 0.25},
        {CUMUL_CAUCHIT, 0.0, 0.5},
        {CUMUL_CLOGLOG, 0.0, 1.0 - std::exp(-1.0)},
        {CUMUL_CLOGLOG, -3.0, 1.0 - std::exp(-std::exp(-3.0))},
        {CUMUL_CLOGLOG, 709.5, 1.0},
        {CUMUL_CLOGLOG, -708.0, 0.0},
        {CUMUL_CLOGLOG, std::log(708.5), 1.0},
        {CUMUL_NLOGLOG, 0.0, std::exp(-1.0)},
        {CUMUL_NLOGLOG, 3.0, std::exp(-std::exp(-3.0))},
        {CUMUL_NLOGLOG, -709.5, 0.0},
        {CUMUL_NLOGLOG, 708.0, 1.0},
        {CUMUL_NLOGLOG, -std::log(708.5), 0.0},
        {CUMUL_NLOGLOG, -std::log(707.0), std::exp(-707.0)},
        {CUMUL_PROBIT, 0.0, 0.5},
        {CUMUL_PROBIT, 1.0, 0.5 * std::erfc(-1.0 / std::sqrt(2.0))},
        {CUMUL_PROBIT, -6.0, 0.5 * std::erfc(6.0 / std::sqrt(2.0))},
        {static_cast<CumulLinkFunction>(5), 0.0, kMissing},
        {static_cast<CumulLinkFunction>(-1), 0.0, kMissing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("link " + std::to_string(row.link) + " at " + std::to_string(row.z));
        const double got = CumulativeProbability(row.link, row.z);
        if (row.expected == kMissing || row.expected == 0.0 || row.expected == 1.0)
            EXPECT_EQ(got, row.expected);
        else
            EXPECT_NEAR(got, row.expected,
                        4e-16 * std::max(1.0, 1.0 / row.expected) * row.expected);
    }
}

TEST(CumulativeLinkTest, SystemMissingArgumentGivesSystemMissing) {
    for (CumulLinkFunction link :
         {CUMUL_LOGIT, CUMUL_CAUCHIT, CUMUL_CLOGLOG, CUMUL_NLOGLOG, CUMUL_PROBIT})
        EXPECT_EQ(CumulativeProbability(link, kMissing), kMissing) << link;
}

TEST(CumulativeLinkTest, LabelsOfTheLinks) {
    EXPECT_STREQ(CumulativeLinkLabel(CUMUL_LOGIT), "Logit");
    EXPECT_STREQ(CumulativeLinkLabel(CUMUL_CAUCHIT), "Cauchit");
    EXPECT_STREQ(CumulativeLinkLabel(CUMUL_CLOGLOG), "Complementary log-log");
    EXPECT_STREQ(CumulativeLinkLabel(CUMUL_NLOGLOG), "Negative log-log");
    EXPECT_STREQ(CumulativeLinkLabel(CUMUL_PROBIT), "Probit");
    EXPECT_EQ(CumulativeLinkLabel(static_cast<CumulLinkFunction>(9)), nullptr);
}

} // namespace
} // namespace MCQuillon_931
