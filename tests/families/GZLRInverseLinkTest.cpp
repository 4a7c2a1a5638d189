#include "families/GZLRInverseLink.h"

#include "core_interface/values/NumericValue.h"
#include "families/GZLRModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace MCQuillon_931 {
namespace {

const double kMissing = NumericValue::GetSysmisValue();

struct LinkRow {
    const char* name;
    int link;
    double eta;
    double k;
    double mu;
};

// The guards, their thresholds (a value equal to a threshold takes the
// formula) and the range rules of each link.
const LinkRow kRows[] = {
    {"identity keeps eta", GZLRModel::LinkIdentity, -3.5, 0.0, -3.5},
    {"cloglog below -708 is 0", GZLRModel::LinkCLogLog, -800.0, 0.0, 0.0},
    {"cloglog at 0", GZLRModel::LinkCLogLog, 0.0, 0.0, 1.0 - std::exp(-1.0)},
    {"cloglog exp(eta) above 708 is 1", GZLRModel::LinkCLogLog, 7.0, 0.0, 1.0},
    {"cloglog above 709 is 1", GZLRModel::LinkCLogLog, 710.0, 0.0, 1.0},
    {"cloglog at -708 takes the formula", GZLRModel::LinkCLogLog, -708.0, 0.0,
     1.0 - std::exp(-std::exp(-708.0))},
    {"log at 709 takes the formula", GZLRModel::LinkLog, 709.0, 0.0, std::exp(709.0)},
    {"log above 709 is missing", GZLRModel::LinkLog, 709.5, 0.0, kMissing},
    {"log below -708 is 0", GZLRModel::LinkLog, -708.5, 0.0, 0.0},
    {"log complement stays below 0", GZLRModel::LinkLogC, 1.0, 0.0, 1.0 - std::exp(1.0)},
    {"log complement below -708 is 1", GZLRModel::LinkLogC, -800.0, 0.0, 1.0},
    {"log complement above 709 is missing", GZLRModel::LinkLogC, 710.0, 0.0, kMissing},
    {"logit at 0", GZLRModel::LinkLogit, 0.0, 0.0, 0.5},
    {"logit above 709 is 1", GZLRModel::LinkLogit, 710.0, 0.0, 1.0},
    {"logit below -708 is 0", GZLRModel::LinkLogit, -709.0, 0.0, 0.0},
    {"logit at 2", GZLRModel::LinkLogit, 2.0, 0.0, std::exp(2.0) / (std::exp(2.0) + 1.0)},
    {"negative binomial at 0 is missing", GZLRModel::LinkNegBin, 0.0, 0.5, kMissing},
    {"negative binomial above 0 is negative, so missing", GZLRModel::LinkNegBin, 0.5, 0.5,
     kMissing},
    {"negative binomial below 0", GZLRModel::LinkNegBin, -1.0, 0.5,
     std::exp(-1.0) / (1.0 - std::exp(-1.0)) / 0.5},
    {"negative binomial below -708 is 0", GZLRModel::LinkNegBin, -709.0, 0.5, 0.0},
    {"negative binomial above 709 with k < 0", GZLRModel::LinkNegBin, 710.0, -0.25, 4.0},
    {"negative binomial without a parameter is missing", GZLRModel::LinkNegBin, -1.0, 0.0,
     kMissing},
    {"negative log-log at 0", GZLRModel::LinkNLogLog, 0.0, 0.0, std::exp(-1.0)},
    {"negative log-log above 708 is 1", GZLRModel::LinkNLogLog, 708.5, 0.0, 1.0},
    {"negative log-log below -709 is 0", GZLRModel::LinkNLogLog, -710.0, 0.0, 0.0},
    {"negative log-log exp(-eta) above 708 is 0", GZLRModel::LinkNLogLog, -7.0, 0.0, 0.0},
    {"odds power k = 0 is the logistic", GZLRModel::LinkOddsPower, 1.5, 0.0,
     std::exp(1.5) / (1.0 + std::exp(1.5))},
    {"odds power k = 0 at -708.39 takes the formula", GZLRModel::LinkOddsPower, -708.39, 0.0,
     std::exp(-708.39) / (1.0 + std::exp(-708.39))},
    {"odds power k = 0 below -708.39 is 0", GZLRModel::LinkOddsPower, -708.4, 0.0, 0.0},
    {"odds power k = 0 above 709 is missing", GZLRModel::LinkOddsPower, 709.5, 0.0, kMissing},
    {"odds power k = 2", GZLRModel::LinkOddsPower, 4.0, 2.0, 3.0 / 4.0},
    {"odds power with a failed power is missing", GZLRModel::LinkOddsPower, -1.0, 2.0, kMissing},
    {"power k = 2", GZLRModel::LinkPower, 9.0, 2.0, 3.0},
    {"power odd k takes the real root", GZLRModel::LinkPower, -8.0, 3.0, -2.0},
    {"power k = -1", GZLRModel::LinkPower, 4.0, -1.0, 0.25},
    {"power even k of a negative eta fails", GZLRModel::LinkPower, -4.0, 2.0, kMissing},
    {"power k = 0 is exp", GZLRModel::LinkPower, 1.0, 0.0, std::exp(1.0)},
    {"power k = 0 below -708.39 is 0", GZLRModel::LinkPower, -708.5, 0.0, 0.0},
    {"power k = 0 above 709 is the lowest double", GZLRModel::LinkPower, 710.0, 0.0, kMissing},
    {"probit at 0", GZLRModel::LinkProbit, 0.0, 0.0, 0.5},
    {"probit at 1.959963984540054", GZLRModel::LinkProbit, 1.959963984540054, 0.0, 0.975},
    {"probit far below", GZLRModel::LinkProbit, -40.0, 0.0, 0.0},
    {"code outside the table", 10, 0.0, 0.0, kMissing},
    {"negative code", -1, 0.0, 0.0, kMissing},
};

TEST(GZLRInverseLinkTest, MapsEtaToTheMeanWithinTheGuards) {
    for (const LinkRow& row : kRows) {
        const double mu = GZLRInverseLink(row.link, row.eta, row.k);
        if (row.mu == kMissing || row.mu == 0.0 || row.mu == 1.0)
            EXPECT_EQ(mu, row.mu) << row.name;
        else
            EXPECT_NEAR(mu, row.mu, 1e-14 * std::fabs(row.mu)) << row.name;
    }
}

} // namespace
} // namespace MCQuillon_931
