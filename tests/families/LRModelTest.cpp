#include "families/LRModel.h"

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/dictionary/VarStats.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/LRResult.h"
#include "model/PCovMatrix.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"
#include "core_interface/records/ScoreStatusCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

namespace MCQuillon_931 {
namespace {

const double kMissing = NumericValue::GetSysmisValue();
constexpr double kT10 = 2.22813885198627;

struct Covariance {
    const char* p1;
    const char* p2;
    double value;
};

struct PPCell {
    const char* parameter;
    const char* predictor;
    double exponent;
};

// A linear regression built through the model API as a reader builds it:
// covariates, then the parameters in document order, each with its beta.
struct LinearModel {
    std::vector<std::string> covariates;
    std::vector<std::pair<std::string, double>> parameters;
    std::vector<Covariance> covariances;
    double df = 0.0;
    std::vector<PPCell> ppCells = {};
    bool designFromPPMatrix = false;

    std::unique_ptr<LRModel> Build() const {
        auto model = std::make_unique<LRModel>();
        auto* dictionary = new BaseDictionary();
        dictionary->AddVar(
            "y", new ScoreDictVar("y", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
        for (const std::string& name : covariates) {
            dictionary->AddVar(name, new ScoreDictVar(name, ScoreDictVar::VAR_NUMERIC,
                                                      ScoreDictVar::ML_CONTINUOUS));
        }
        model->SetScoreDictionary(dictionary);
        model->SetTargetVar("y");
        model->SetMissingValuePolicy(ScoreModel::MV_MISSING_PREDICTION);
        for (const auto& [name, beta] : parameters) {
            model->AddParameter(name, name);
        }
        for (const std::string& name : covariates) {
            model->AddPredictor(name);
            model->SetVarRole(name, ScoreModel::ROLE_COVARIATE);
        }
        model->SetDF(df);
        model->SetDesignFromPPMatrix(designFromPPMatrix);
        EXPECT_TRUE(model->Setup());
        for (const auto& [name, beta] : parameters) {
            model->GetParamTable()->SetCell("LRdummy", name, ParamTableCell(beta, 1));
        }
        for (const Covariance& cell : covariances) {
            EXPECT_TRUE(model->CreatePCovMatrix()->SetCell(cell.p1, cell.p2, cell.value));
        }
        for (const PPCell& cell : ppCells) {
            EXPECT_TRUE(model->GetPPCMatrix()->SetCell(cell.parameter, cell.predictor,
                                                       new NumericValue(cell.exponent)));
        }
        model->FinishSetup();
        return model;
    }
};

// One case: a record over the model's dictionary with the given numbers.
class LRModelTest : public ::testing::Test {
protected:
    MCScore::MCStatus Score(LRModel& model, const std::vector<std::optional<double>>& xs) {
        record = std::make_unique<BaseCaseRecord>(*model.GetDictionary());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            if (xs[i]) {
                record->SetNumber(static_cast<int>(i) + 1, *xs[i]);
            }
        }
        return model.GetScore(record.get(), result, false);
    }
    LRResult& Result() const { return *static_cast<LRResult*>(result); }
    void TearDown() override { delete result; }

    std::unique_ptr<BaseCaseRecord> record;
    ScoreResult* result = nullptr;
};

const LinearModel kOnePredictor{
    {"x"},
    {{"b", 2.0}, {"(Constant)", 1.0}},
    {{"b", "b", 0.04}, {"b", "(Constant)", 0.01}, {"(Constant)", "(Constant)", 0.09}},
    10.0};

TEST_F(LRModelTest, ScoresPredictionStandardErrorAndInterval) {
    struct Row {
        const char* name;
        double x;
        double prediction;
        double variance;
    } rows[] = {
        {"x = 3", 3.0, 7.0, 0.09 + 2 * 0.01 * 3 + 0.04 * 9},
        {"x = 0 adds nothing", 0.0, 1.0, 0.09},
        {"x = -1", -1.0, -1.0, 0.09 - 2 * 0.01 + 0.04},
    };
    std::unique_ptr<LRModel> model = kOnePredictor.Build();
    for (const Row& row : rows) {
        ASSERT_TRUE(Score(*model, {row.x}).IsOK()) << row.name;
        const double se = std::sqrt(row.variance);
        EXPECT_DOUBLE_EQ(Result().GetPrediction()->GetDouble(), row.prediction) << row.name;
        EXPECT_DOUBLE_EQ(Result().GetStdDev(), se) << row.name;
        EXPECT_DOUBLE_EQ(Result().GetCIBottom(), row.prediction - kT10 * se) << row.name;
        EXPECT_DOUBLE_EQ(Result().GetCITop(), row.prediction + kT10 * se) << row.name;
    }
}

TEST_F(LRModelTest, ADegreesOfFreedomOfZeroOrBelowGivesNoInterval) {
    for (double df : {0.0, -3.0}) {
        LinearModel blueprint = kOnePredictor;
        blueprint.df = df;
        std::unique_ptr<LRModel> model = blueprint.Build();
        ASSERT_TRUE(Score(*model, {3.0}).IsOK());
        EXPECT_EQ(Result().GetPrediction()->GetDouble(), 7.0);
        EXPECT_DOUBLE_EQ(Result().GetStdDev(), std::sqrt(0.51));
        EXPECT_EQ(Result().GetCIBottom(), kMissing) << "df " << df;
        EXPECT_EQ(Result().GetCITop(), kMissing) << "df " << df;
    }
}

TEST_F(LRModelTest, PredictionOnlyWritesOnlyThePrediction) {
    std::unique_ptr<LRModel> model = kOnePredictor.Build();
    model->SetPredictionOnly(true);
    ASSERT_TRUE(Score(*model, {3.0}).IsOK());
    EXPECT_EQ(Result().GetPrediction()->GetDouble(), 7.0);
    EXPECT_EQ(Result().GetStdDev(), -1.0);
    EXPECT_EQ(Result().GetCIBottom(), kMissing);
    EXPECT_EQ(Result().GetCITop(), kMissing);
}

TEST_F(LRModelTest, AMissingValueGivesAMissingPredictionAndNothingElse) {
    std::unique_ptr<LRModel> model = kOnePredictor.Build();
    ASSERT_TRUE(Score(*model, {3.0}).IsOK());
    const ScoreValue* earlier = Result().GetPrediction();
    const double earlierSe = Result().GetStdDev();
    EXPECT_EQ(Score(*model, {std::nullopt}).GetErrorCode(), 90029);
    EXPECT_NE(Result().GetPrediction(), earlier);
    EXPECT_EQ(Result().GetPrediction()->GetDouble(), kMissing);
    EXPECT_EQ(Result().GetStdDev(), earlierSe);
}

// Under policy 0 the replacement becomes the covariate's value, and both
// designs must compute with it rather than with what the record held.
TEST_F(LRModelTest, ASubstitutedValueIsTheOneBothDesignsCompute) {
    for (const bool fromPPMatrix : {false, true}) {
        LinearModel blueprint = kOnePredictor;
        blueprint.designFromPPMatrix = fromPPMatrix;
        blueprint.ppCells = {{"b", "x", 1.0}};
        std::unique_ptr<LRModel> model = blueprint.Build();
        auto* stats = new VarStats();
        const NumericValue replacement(4.0);
        stats->SetMissingReplacement(&replacement);
        model->GetDictionary()->GetVar("x")->SetVarStats(stats);
        model->SetMissingValuePolicy(ScoreModel::MV_SUBSTITUTE);
        const struct {
            const char* name;
            std::optional<double> x;
        } rows[] = {{"absent", std::nullopt}, {"system-missing", kMissing}, {"present", 4.0}};
        for (const auto& row : rows) {
            ASSERT_TRUE(Score(*model, {row.x}).IsOK()) << row.name << " " << fromPPMatrix;
            EXPECT_EQ(Result().GetPrediction()->GetDouble(), 9.0) << row.name << " " << fromPPMatrix;
            EXPECT_DOUBLE_EQ(Result().GetStdDev(), std::sqrt(0.09 + 2 * 0.01 * 4 + 0.04 * 16))
                << row.name << " " << fromPPMatrix;
        }
    }
}

TEST_F(LRModelTest, AReusedResultKeepsItsPredictionObject) {
    std::unique_ptr<LRModel> model = kOnePredictor.Build();
    ASSERT_TRUE(Score(*model, {3.0}).IsOK());
    const ScoreResult* first = result;
    const ScoreValue* prediction = Result().GetPrediction();
    ASSERT_TRUE(Score(*model, {1.0}).IsOK());
    EXPECT_EQ(result, first);
    EXPECT_EQ(Result().GetPrediction(), prediction);
    EXPECT_EQ(prediction->GetDouble(), 3.0);
}

TEST_F(LRModelTest, VarianceEdgeCases) {
    struct Row {
        const char* name;
        double covariance;
        double stdDev; // NaN stands for "not a number"
        long status;
    } rows[] = {{"negative variance", -1.0, 0.0, 0},
                {"not a number", std::nan(""), std::nan(""), kNonFiniteResultStatus},
                {"infinite", HUGE_VAL, HUGE_VAL, kNonFiniteResultStatus}};
    for (const Row& row : rows) {
        LinearModel blueprint{
            {"x"}, {{"b", 2.0}, {"(Constant)", 1.0}}, {{"b", "b", row.covariance}}, 10.0};
        std::unique_ptr<LRModel> model = blueprint.Build();
        EXPECT_EQ(Score(*model, {3.0}).GetErrorCode(), row.status) << row.name;
        if (std::isnan(row.stdDev)) {
            EXPECT_TRUE(std::isnan(Result().GetStdDev())) << row.name;
        } else {
            EXPECT_EQ(Result().GetStdDev(), row.stdDev) << row.name;
        }
    }
}

TEST_F(LRModelTest, HugeValuesMeetNoZeroCovariance) {
    // Only the intercept has a variance of its own: an infinite covariate,
    // or a product that overflows, must not turn a skipped zero term into
    // NaN.
    struct Row {
        const char* name;
        std::vector<Covariance> covariances;
        double x, z;
        long status; // an infinite prediction is never a scored case
    } rows[] = {
        {"infinite value",
         {{"(Constant)", "(Constant)", 0.04}},
         HUGE_VAL,
         1.0,
         kNonFiniteResultStatus},
        {"overflowing product",
         {{"(Constant)", "(Constant)", 0.04}, {"bx", "bz", 1e300}},
         1e300,
         0.0,
         0},
    };
    for (const Row& row : rows) {
        LinearModel blueprint{
            {"x", "z"}, {{"bx", 2.0}, {"bz", 1.0}, {"(Constant)", 1.0}}, row.covariances, 10.0};
        std::unique_ptr<LRModel> model = blueprint.Build();
        model->SetScoreCaseValidationCheck(false);
        EXPECT_EQ(Score(*model, {row.x, row.z}).GetErrorCode(), row.status) << row.name;
        EXPECT_DOUBLE_EQ(Result().GetStdDev(), 0.2) << row.name;
    }
}

TEST_F(LRModelTest, WithoutAnInterceptParameterTheInterceptIsZero) {
    LinearModel blueprint{{"x"}, {{"b", 2.0}}, {{"b", "b", 0.04}}, 10.0};
    std::unique_ptr<LRModel> model = blueprint.Build();
    ASSERT_TRUE(Score(*model, {3.0}).IsOK());
    EXPECT_EQ(Result().GetPrediction()->GetDouble(), 6.0);
    EXPECT_DOUBLE_EQ(Result().GetStdDev(), 0.6);
}

TEST_F(LRModelTest, AModelScoredBeforeFinishSetupReadsSafely) {
    // Estimates reach the work areas only through FinishSetup(); before it
    // every estimate counts as 0.
    LRModel model;
    model.SetScoreDictionary(new BaseDictionary());
    for (const char* name : {"y", "x", "z"}) {
        model.GetDictionary()->AddVar(
            name, new ScoreDictVar(name, ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
    }
    model.AddPredictor("x");
    model.AddPredictor("z");
    model.AddParameter("b", "");
    ASSERT_TRUE(model.Setup());
    model.GetParamTable()->SetCell("LRdummy", "b", ParamTableCell(2.0, 1));
    ASSERT_TRUE(Score(model, {3.0, 4.0}).IsOK());
    EXPECT_EQ(Result().GetPrediction()->GetDouble(), 0.0);
    model.FinishSetup();
    ASSERT_TRUE(Score(model, {3.0, 4.0}).IsOK());
    EXPECT_EQ(Result().GetPrediction()->GetDouble(), 6.0);
}

TEST(LRModelSetupTest, SetupResolvesPredictorsAndMakesTheTables) {
    LRModel model;
    model.SetScoreDictionary(new BaseDictionary());
    model.GetDictionary()->AddVar(
        "x", new ScoreDictVar("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
    model.AddPredictor("x");
    model.AddPredictor("absent");
    model.AddParameter("b", "");
    EXPECT_FALSE(model.Setup());
    EXPECT_NE(model.GetParamTable(), nullptr);
    EXPECT_NE(model.GetPCovMatrix(), nullptr);
    EXPECT_NE(model.GetPPCMatrix(), nullptr);
    EXPECT_EQ(model.GetCategoryMap(), (std::map<std::string, int>{{"LRdummy", 0}}));
    EXPECT_EQ(model.GetDummyCategoryName(), "LRdummy");
    EXPECT_EQ(model.GetModelType(), ScoreModel::MT_LR);
    EXPECT_FALSE(model.GetDesignFromPPMatrix());
}

TEST(LRModelSetupTest, DisplayFramesTheModelDump) {
    std::unique_ptr<LRModel> model = kOnePredictor.Build();
    std::ostringstream out;
    model->Display(out);
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("Begin display of LRModel\n\nBegin display of RegressionModel.\n", 0), 0u);
    EXPECT_NE(text.find("End display of RegressionModel.\n\nEnd display of LRModel\n"),
              std::string::npos);
    EXPECT_NE(text.find("PCovMatrix :  size = 2 by 2\n"), std::string::npos);
}

// The PMML standard's own example lists its intercept first and ties the
// other parameters to the covariates through the PPMatrix; the reader
// appends "(Constant)", which has no estimate.
LinearModel DmgExample(bool designFromPPMatrix) {
    return {{"age", "work"},
            {{"p0", 2.922}, {"p1", -0.031}, {"p2", 0.034}, {"(Constant)", 0.0}},
            {{"p0", "p0", 0.25},
             {"p1", "p1", 0.01},
             {"p0", "p2", 0.02},
             {"(Constant)", "(Constant)", 7.0}},
            20.0,
            {{"p1", "age", 1.0}, {"p2", "work", 1.0}},
            designFromPPMatrix};
}

TEST_F(LRModelTest, ThePPMatrixDesignFollowsTheDocumentsCells) {
    std::unique_ptr<LRModel> model = DmgExample(true).Build();
    ASSERT_TRUE(Score(*model, {25.0, 4.0}).IsOK());
    // Published value 2.2830000000000004 (2.922 - 0.031 * 25 + 0.034 * 4).
    EXPECT_NEAR(Result().GetPrediction()->GetDouble(), 2.2830000000000004, 1e-13);
    // x' V x with x = (1, 25, 4, 0); the unused "(Constant)" adds nothing.
    const double variance = 0.25 + 0.01 * 625 + 2 * 0.02 * 4;
    EXPECT_DOUBLE_EQ(Result().GetStdDev(), std::sqrt(variance));
}

TEST_F(LRModelTest, WithoutThePPMatrixDesignParametersPairWithPredictors) {
    std::unique_ptr<LRModel> model = DmgExample(false).Build();
    ASSERT_TRUE(Score(*model, {25.0, 4.0}).IsOK());
    // p0 with age, p1 with work, p2 as the intercept.
    EXPECT_DOUBLE_EQ(Result().GetPrediction()->GetDouble(), 0.034 + 2.922 * 25 - 0.031 * 4);
}

TEST_F(LRModelTest, ThePPMatrixDesignRaisesCovariatesToTheirExponents) {
    LinearModel blueprint{
        {"x", "z"},
        {{"x2", 0.5}, {"xz", 2.0}, {"zero", 0.0}, {"one", 1.5}},
        {{"x2", "zero", 9.0}, {"zero", "zero", 9.0}},
        5.0,
        {{"x2", "x", 2.0}, {"xz", "x", 1.0}, {"xz", "z", 1.0}, {"zero", "z", 1.0}},
        true};
    std::unique_ptr<LRModel> model = blueprint.Build();
    struct Row {
        double x, z, prediction;
    } rows[] = {{3.0, 2.0, 1.5 + 0.5 * 9 + 2.0 * 6}, {3.0, 0.0, 1.5 + 0.5 * 9}, {0.0, 2.0, 1.5}};
    for (const Row& row : rows) {
        ASSERT_TRUE(Score(*model, {row.x, row.z}).IsOK());
        EXPECT_DOUBLE_EQ(Result().GetPrediction()->GetDouble(), row.prediction)
            << "x=" << row.x << " z=" << row.z;
        // A parameter whose estimate is 0 has design value 0, so its
        // covariances do not count.
        EXPECT_EQ(Result().GetStdDev(), 0.0);
    }
}

} // namespace
} // namespace MCQuillon_931
