/*
 * Checks that a compiled CategoryLayout can refill an existing MLRResult by category position. The
 * fixture compiles the layout and lets WriteCategories lay out a first result, and the tests then
 * call Write on that result and read back its percents, prediction and confidence. Fits has to
 * accept the result first, and it does so just for the pointer that was given to WriteCategories.
 */
#include "families/CategoryLayout.h"

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/records/ScoreStatusCodes.h"
#include "core_interface/values/StringValue.h"
#include "families/CategoryPrediction.h"
#include "families/MLRResult.h"
#include "families/ResultSoundness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace MCQuillon_931 {
namespace {

// Indices in declared order, so that key order ("high", "low", "mid") is
// not index order.
const std::map<std::string, int> kCategories = {{"low", 0}, {"mid", 1}, {"high", 2}};

class CategoryLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& [text, index] : kCategories) {
            target.DeclareCategory(new StringValue(text), text);
        }
        layout.Compile(kCategories);
        // The first case: a new result laid out by this model.
        const double first[] = {1.0, 0.0, 0.0};
        WriteCategories(result, kCategories, &target, first, {this, true, false, 0});
    }

    std::vector<double> Percents() const {
        std::vector<double> percents;
        for (const auto& pair : result.GetAllValuePercent()) {
            percents.push_back(pair.second);
        }
        return percents;
    }

    ScoreDictVar target{"y", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_ORDINAL};
    MLRResult result{&target};
    CategoryLayout layout;
};

TEST_F(CategoryLayoutTest, WritesByPositionWhatTheTextWalkWrites) {
    ASSERT_TRUE(layout.Fits(result, this));
    EXPECT_FALSE(layout.Fits(result, &layout));
    const double probabilities[] = {0.2, 0.3, 0.5};
    EXPECT_TRUE(layout.Write(result, probabilities, 2, false, &target).IsOK());
    // The percents come back in key order: high has index 2, low 0 and mid 1, so {0.2, 0.3, 0.5}
    // reads as {0.5, 0.2, 0.3}.
    EXPECT_EQ(Percents(), (std::vector<double>{0.5, 0.2, 0.3}));
    EXPECT_EQ(result.GetPrediction()->GetString(), "high");
    EXPECT_EQ(result.GetConfidence(), 0.5);
    // In prediction-only mode the percents stay as they were.
    const double next[] = {0.6, 0.3, 0.1};
    EXPECT_TRUE(layout.Write(result, next, 0, true, &target).IsOK());
    EXPECT_EQ(Percents(), (std::vector<double>{0.5, 0.2, 0.3}));
    EXPECT_EQ(result.GetPrediction()->GetString(), "low");
}

TEST_F(CategoryLayoutTest, UnsoundPercentsGiveTheSoundnessStatus) {
    struct Row {
        const char* name;
        double probabilities[3];
        long status;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The third row adds up to 1 (-0.5 + 1.0 + 0.5), so a check of the sum alone would pass it;
    // the sign has to be tested too. A NaN has a status of its own.
    const Row rows[] = {
        {"sound", {0.25, 0.25, 0.5}, 0},
        {"not adding up to 1", {0.5, 0.5, 0.5}, kUnsoundProbabilitiesStatus},
        {"below 0", {-0.5, 1.0, 0.5}, kUnsoundProbabilitiesStatus},
        {"not a number", {0.5, nan, 0.5}, kNonFiniteResultStatus},
    };
    for (const Row& row : rows) {
        const MCScore::MCStatus status = layout.Write(result, row.probabilities, 1, false, &target);
        EXPECT_EQ(status.GetErrorCode(), row.status) << row.name;
        // Write has to agree with PercentsFault run over the percents it has just stored, so the
        // two checks must be changed together.
        EXPECT_EQ(status.GetErrorCode(), PercentsFault(result.GetAllValuePercent())) << row.name;
    }
}

} // namespace
} // namespace MCQuillon_931
