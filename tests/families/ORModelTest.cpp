#include "families/ORModel.h"

#include "tests/families/OrdinalModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace MCQuillon_931 {
namespace {

using ordinal_test::OrdinalCase;
using ordinal_test::OrdinalScorer;
using Fixture = ordinal_test::OrdinalFixture<ORModel>;

double Logistic(double z) {
    return 1.0 / (1.0 + std::exp(-z));
}

const std::vector<std::string> kThree = {"low", "mid", "high"};

// The category probabilities are differences of F(eta + theta[c]); eta is
// x * xSlope + [g = b] * bSlope.
TEST(ORModelTest, CategoryProbabilitiesAreDifferencesOfCumulativeProbabilities) {
    struct Row {
        const char* name;
        Fixture model;
        OrdinalCase values;
        std::vector<double> probabilities;
        const char* predicted;
    } rows[] = {
        {"two categories at eta 0 tie, the first wins",
         {{"low", "high"}, {0.0}, 1.0, 1.0},
         {0.0, "a"},
         {0.5, 0.5},
         "low"},
        {"eta moves every boundary up",
         {kThree, {-1.0, 1.0}, 0.5, 0.0},
         {2.0, "a"},
         {Logistic(0.0), Logistic(2.0) - Logistic(0.0), 1.0 - Logistic(2.0)},
         "low"},
        {"the factor enters only at its level",
         {kThree, {-1.0, 1.0}, 0.0, 3.0},
         {5.0, "b"},
         {Logistic(2.0), Logistic(4.0) - Logistic(2.0), 1.0 - Logistic(4.0)},
         "low"},
        {"a covariate of 0 removes its term",
         {kThree, {-1.0, 1.0}, 7.0, 0.0},
         {0.0, "a"},
         {Logistic(-1.0), Logistic(1.0) - Logistic(-1.0), 1.0 - Logistic(1.0)},
         "mid"},
        {"falling thresholds give 0 and carry the larger value",
         {kThree, {1.0, -1.0}},
         {1.0, "a"},
         {Logistic(1.0), 0.0, 1.0 - Logistic(1.0)},
         "low"},
        {"a single category has probability 1", {{"only"}, {}}, {1.0, "a"}, {1.0}, "only"},
        {"above 709 the cumulative probability is 1",
         {kThree, {709.5, 710.0}},
         {1.0, "a"},
         {1.0, 0.0, 0.0},
         "low"},
        {"at -708 it is 0", {kThree, {-708.0, 0.0}}, {1.0, "a"}, {0.0, 0.5, 0.5}, "mid"},
        {"cauchit at z = 1",
         {{"low", "high"}, {1.0}, 0.0, 0.0, CUMUL_CAUCHIT},
         {1.0, "a"},
         {0.75, 0.25},
         "low"},
        {"an unknown link puts everything in the last category",
         {kThree, {0.0, 1.0}, 0.0, 0.0, static_cast<CumulLinkFunction>(9)},
         {1.0, "a"},
         {0.0, 0.0, 1.0},
         "high"},
        {"an offset value adds to every boundary",
         {kThree, {-1.0, 1.0}, 0.0, 0.0, CUMUL_LOGIT, 0.5},
         {1.0, "a"},
         {Logistic(-0.5), Logistic(1.5) - Logistic(-0.5), 1.0 - Logistic(1.5)},
         "mid"},
        {"an offset variable adds its case value",
         {kThree, {-1.0, 1.0}, 0.0, 0.0, CUMUL_LOGIT, std::nullopt, true},
         {1.0, "a", -2.0},
         {Logistic(-3.0), Logistic(-1.0) - Logistic(-3.0), 1.0 - Logistic(-1.0)},
         "high"},
        {"an absent offset value adds nothing",
         {kThree, {-1.0, 1.0}, 0.0, 0.0, CUMUL_LOGIT, std::nullopt, true},
         {1.0, "a"},
         {Logistic(-1.0), Logistic(1.0) - Logistic(-1.0), 1.0 - Logistic(1.0)},
         "mid"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ORModel> model = row.model.Build();
        OrdinalScorer scorer;
        ASSERT_TRUE(scorer.Score(*model, row.values).IsOK());
        const std::vector<double> got = scorer.Probabilities(row.model.categories);
        ASSERT_EQ(got.size(), row.probabilities.size());
        for (std::size_t c = 0; c < got.size(); ++c)
            EXPECT_NEAR(got[c], row.probabilities[c], 1e-15) << row.model.categories[c];
        EXPECT_EQ(scorer.Predicted(), row.predicted);
        EXPECT_DOUBLE_EQ(scorer.Result().GetConfidence(), scorer.Probability(row.predicted));
    }
}

// The offset variable is not one of the predictors, but it is found in the
// same ways: also by name in a record without an index.
TEST(ORModelTest, OffsetVariableIsReadFromRecordsWithAndWithoutIndex) {
    for (bool indexed : {true, false}) {
        SCOPED_TRACE(indexed ? "indexed" : "by name");
        std::unique_ptr<ORModel> model =
            Fixture{kThree, {-1.0, 1.0}, 0.0, 0.0, CUMUL_LOGIT, std::nullopt, true}.Build();
        OrdinalScorer scorer;
        ASSERT_TRUE(scorer.Score(*model, {1.0, "a", 1.5}, indexed).IsOK());
        EXPECT_DOUBLE_EQ(scorer.Probability("low"), Logistic(0.5));
    }
}

// An offset value that is no finite number fails the case instead of making
// one category certain; with the validation check off it is used as read.
TEST(ORModelTest, OffsetThatIsNoNumberFailsTheCase) {
    std::unique_ptr<ORModel> model =
        Fixture{kThree, {-1.0, 1.0}, 0.0, 0.0, CUMUL_LOGIT, std::nullopt, true}.Build();
    OrdinalScorer scorer;
    for (double offset : {NumericValue::GetSysmisValue(), HUGE_VAL, -HUGE_VAL}) {
        const MCScore::MCStatus status = scorer.Score(*model, {1.0, "a", offset});
        EXPECT_EQ(status.GetErrorCode(), 90029) << offset;
        EXPECT_EQ(status.GetDiscreteDatum(), 2) << offset;
        // The missing prediction: empty in a new result, "NULL" in a reused one.
        EXPECT_EQ(scorer.Predicted(), offset == NumericValue::GetSysmisValue() ? "" : "NULL")
            << offset;
    }
    model->SetScoreCaseValidationCheck(false);
    ASSERT_TRUE(scorer.Score(*model, {1.0, "a", NumericValue::GetSysmisValue()}).IsOK());
    EXPECT_EQ(scorer.Predicted(), "high");
}

TEST(ORModelTest, MissingPredictorGivesTheMissingPredictionAndItsIndex) {
    std::unique_ptr<ORModel> model = Fixture{kThree, {-1.0, 1.0}, 1.0, 1.0}.Build();
    OrdinalScorer scorer;
    const MCScore::MCStatus status = scorer.Score(*model, {std::nullopt, "a"});
    EXPECT_EQ(status.GetErrorCode(), 90029);
    EXPECT_EQ(status.GetDiscreteDatum(), model->GetPredictorIndex("x"));
    EXPECT_EQ(scorer.Predicted(), "");
    ScoreResult* untouched = scorer.RawResult();
    EXPECT_EQ(model->GetScore(nullptr, scorer.RawResult(), false).GetErrorCode(), 90029);
    EXPECT_EQ(scorer.RawResult(), untouched);
}

// A reused result keeps its pairs and takes the new case's numbers; in
// prediction-only mode only the prediction changes.
TEST(ORModelTest, ReusedResultIsUpdatedInPlace) {
    std::unique_ptr<ORModel> model = Fixture{kThree, {-1.0, 1.0}, 1.0, 0.0}.Build();
    OrdinalScorer scorer;
    ASSERT_TRUE(scorer.Score(*model, {3.0, "a"}).IsOK());
    EXPECT_EQ(scorer.Predicted(), "low");
    ASSERT_TRUE(scorer.Score(*model, {-3.0, "a"}).IsOK());
    EXPECT_EQ(scorer.Predicted(), "high");
    EXPECT_EQ(scorer.Result().GetAllValuePercent().size(), 3u);
    EXPECT_DOUBLE_EQ(scorer.Probability("high"), 1.0 - Logistic(-2.0));
    model->SetPredictionOnly(true);
    ASSERT_TRUE(scorer.Score(*model, {0.0, "a"}).IsOK());
    EXPECT_EQ(scorer.Predicted(), "mid");
    EXPECT_DOUBLE_EQ(scorer.Probability("high"), 1.0 - Logistic(-2.0));
}

TEST(ORModelTest, DisplayIsTheRegressionModelDisplay) {
    std::unique_ptr<ORModel> model = Fixture{kThree, {-1.0, 1.0}, 1.0, 0.0}.Build();
    std::ostringstream ordinal;
    std::ostringstream base;
    model->Display(ordinal);
    model->RegressionModel::Display(base);
    EXPECT_EQ(ordinal.str(), base.str());
    EXPECT_EQ(model->GetModelType(), ScoreModel::MT_ORDINAL);
}

} // namespace
} // namespace MCQuillon_931
