#include "families/BLRModel.h"

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/LRResult.h"
#include "families/MLRResult.h"
#include "model/ParamTable.h"
#include "core_interface/records/ScoreStatusCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace MCQuillon_931 {
namespace {

// A factor "f" with string categories a, b, c (codes 0, 1, 2) and the
// covariate "x"; the target "y" has the numeric categories 0 and 1.
// Parameters: "c" the intercept, "fa" and "fb" the contrast columns of f
// (PP levels a and b), "x" the covariate at exponent xPower.
struct BinaryModel {
    double intercept = 0.0;
    double betaFa = 0.0;
    double betaFb = 0.0;
    double betaX = 0.0;
    double xPower = 1.0;
    std::vector<std::string> targetCategories = {"0", "1"};
    // The category the estimates refer to; empty for none.
    std::string referenced = "";
    double cutoff = 0.0;
    std::string targetReferenceCategory = "";
    // Rows of f: a, b, c; columns: the levels a and b.
    std::vector<std::vector<double>> contrast = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, -1.0}};
    std::vector<double> levels = {0.0, 1.0, 2.0};
    bool withContrast = true;
    ScoreModel::MVPolicy policy = ScoreModel::MV_MISSING_PREDICTION;
    bool allowMissingFactors = false;

    std::unique_ptr<BLRModel> Build(bool expectSetup = true) const {
        auto model = std::make_unique<BLRModel>();
        auto* dictionary = new BaseDictionary();
        auto* target = new ScoreDictVar("y", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_NOMINAL);
        for (const std::string& category : targetCategories) {
            target->DeclareCategory(new NumericValue(std::stod(category)), category);
        }
        dictionary->AddVar("y", target);
        auto* factor = new ScoreDictVar("f", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
        auto* encoder = new CategoryEncoder();
        for (const char* category : {"a", "b", "c"}) {
            factor->DeclareCategory(new StringValue(category), category);
            encoder->AddCategory(category);
        }
        factor->SetCategoryEncoder(encoder);
        dictionary->AddVar("f", factor);
        dictionary->AddVar(
            "x", new ScoreDictVar("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
        model->SetScoreDictionary(dictionary);
        model->SetTargetVar("y");
        model->SetMissingValuePolicy(policy);
        model->SetAllowMissingFactors(allowMissingFactors);
        for (const char* name : {"c", "fa", "fb", "x"}) {
            model->AddParameter(name, name);
        }
        model->AddPredictor("f");
        model->SetVarRole("f", ScoreModel::ROLE_FACTOR);
        model->AddPredictor("x");
        model->SetVarRole("x", ScoreModel::ROLE_COVARIATE);
        model->SetCutoff(cutoff);
        model->SetTargetReferenceCategory(targetReferenceCategory);
        if (withContrast) {
            EXPECT_TRUE(model->SetContrastMatrix("f", contrast, levels));
        }
        EXPECT_EQ(model->Setup(), expectSetup);
        if (!expectSetup) {
            return model;
        }
        const std::string row = referenced.empty() ? targetCategories[1] : referenced;
        if (!referenced.empty()) {
            model->SetReferencedTargetCate(new NumericValue(std::stod(referenced)));
        }
        const std::pair<const char*, double> betas[] = {
            {"c", intercept}, {"fa", betaFa}, {"fb", betaFb}, {"x", betaX}};
        for (const auto& [parameter, beta] : betas) {
            EXPECT_TRUE(model->GetParamTable()->SetCell(row, parameter, ParamTableCell(beta, 1)));
        }
        auto& pp = model->GetNumericPPMatrix();
        const int f = model->GetPredictorIndex("f");
        pp[model->GetParameterIndex("fa")][f] = 0.0;
        pp[model->GetParameterIndex("fb")][f] = 1.0;
        pp[model->GetParameterIndex("x")][model->GetPredictorIndex("x")] = xPower;
        model->FinishSetup();
        return model;
    }
};

using CaseValue = std::variant<std::monostate, double, std::string>;

class BLRModelTest : public ::testing::Test {
protected:
    // Values of f and x.
    MCScore::MCStatus Score(BLRModel& model, const CaseValue& f, const CaseValue& x) {
        record = std::make_unique<BaseCaseRecord>(*model.GetDictionary());
        const CaseValue values[] = {f, x};
        for (int i = 0; i < 2; ++i) {
            if (const auto* number = std::get_if<double>(&values[i])) {
                record->SetNumber(i + 1, *number);
            } else if (const auto* text = std::get_if<std::string>(&values[i])) {
                record->SetString(i + 1, *text);
            }
        }
        return model.GetScore(record.get(), result, false);
    }
    MLRResult& Result() const { return *static_cast<MLRResult*>(result); }
    std::string Predicted() const { return Result().GetPrediction()->GetString(); }
    double Percent(double category) const {
        const NumericValue value(category);
        return Result().GetPercent(&value);
    }
    std::vector<std::string> PairCategories() const {
        std::vector<std::string> categories;
        for (const auto& [value, percent] : Result().GetAllValuePercent()) {
            categories.push_back(value->GetString());
        }
        return categories;
    }
    void TearDown() override { delete result; }

    std::unique_ptr<BaseCaseRecord> record;
    ScoreResult* result = nullptr;
};

double Logistic(double lin) {
    return 1.0 / (1.0 + std::exp(-lin));
}

TEST_F(BLRModelTest, LinearPredictorOfTheReferencedCategoryGivesLogisticProbabilities) {
    struct Row {
        const char* name;
        BinaryModel model;
        CaseValue f;
        double x;
        double linear; // of the referenced category
        const char* referenced;
        const char* predicted;
    } rows[] = {
        {"no referenced category: the second one",
         {.intercept = 0.5, .betaX = 2.0},
         "a",
         1.5,
         3.5,
         "1",
         "1"},
        {"referenced category 0",
         {.intercept = 0.5, .betaX = 2.0, .referenced = "0"},
         "a",
         1.5,
         3.5,
         "0",
         "0"},
        {"negative predictor", {.intercept = -1.0}, "a", 1.0, -1.0, "1", "0"},
        {"tie predicts index 0", {}, "a", 1.0, 0.0, "1", "0"},
        {"contrast row a, column a", {.betaFa = 2.0, .betaFb = 3.0}, "a", 1.0, 2.0, "1", "1"},
        {"contrast row b, column b", {.betaFa = 2.0, .betaFb = 3.0}, "b", 1.0, 3.0, "1", "1"},
        {"contrast row c", {.betaFa = 2.0, .betaFb = 3.0}, "c", 1.0, -5.0, "1", "0"},
        {"covariate squared", {.betaX = 1.0, .xPower = 2.0}, "a", -3.0, 9.0, "1", "1"},
        {"covariate 0 drops the term", {.betaX = 1.0, .xPower = 0.0}, "a", 0.0, 0.0, "1", "0"},
        {"negative exponent not applied", {.betaX = 1.0, .xPower = -2.0}, "a", 4.0, 1.0, "1", "1"},
        {"zero exponent leaves 1", {.betaX = 1.0, .xPower = 0.0}, "a", 4.0, 1.0, "1", "1"},
    };
    for (const Row& row : rows) {
        std::unique_ptr<BLRModel> model = row.model.Build();
        ASSERT_TRUE(Score(*model, row.f, row.x).IsOK()) << row.name;
        EXPECT_EQ(Predicted(), row.predicted) << row.name;
        const double referenced = std::stod(row.referenced);
        EXPECT_NEAR(Percent(referenced), Logistic(row.linear), 1e-15) << row.name;
        EXPECT_NEAR(Percent(1.0 - referenced), Logistic(-row.linear), 1e-15) << row.name;
        EXPECT_EQ(Result().GetConfidence(), Percent(std::stod(row.predicted))) << row.name;
    }
}

TEST_F(BLRModelTest, OverflowAndUnderflowGuardsGiveExactProbabilities) {
    const struct Row {
        const char* name;
        double intercept;
        double p0, p1;
    } rows[] = {
        {"above the overflow limit: shifted", 1000.0, 0.0, 1.0},
        {"below the underflow limit: exp replaced by 0", -800.0, 1.0, 0.0},
    };
    for (const Row& row : rows) {
        std::unique_ptr<BLRModel> model = BinaryModel{.intercept = row.intercept}.Build();
        ASSERT_TRUE(Score(*model, "a", 1.0).IsOK()) << row.name;
        EXPECT_EQ(Percent(0.0), row.p0) << row.name;
        EXPECT_EQ(Percent(1.0), row.p1) << row.name;
    }
}

TEST_F(BLRModelTest, CutoffRuleDecidesForTheTargetReferenceCategory) {
    const double lin075 = std::log(0.75 / 0.25);
    // The cutoff itself as the model computes it: exp(lin) / (1 + exp(lin)).
    const double lin07 = std::log(0.7 / 0.3);
    const double p07 = std::exp(lin07) / (1.0 + std::exp(lin07));
    const struct Row {
        const char* name;
        double intercept;
        double cutoff;
        const char* reference;
        bool predictionOnly;
        const char* predicted;
    } rows[] = {
        {"0.75 above 0.7", lin075, 0.7, "1", false, "1"},
        {"0.7 not above 0.7", lin07, p07, "1", false, "0"},
        {"prediction only, above", lin075, 0.7, "1", true, "1"},
        {"prediction only, not above", lin07, p07, "1", true, "0"},
        {"reference 0 below its cutoff", lin075, 0.2, "0", false, "0"},
        {"reference 0 not above", lin075, 0.3, "0", false, "1"},
        {"cutoff overrides the larger probability", -lin075, 0.2, "1", false, "1"},
        {"unknown reference: first category", lin075, 0.7, "7", false, "0"},
        {"cutoff 0 switches the rule off", -lin075, 0.0, "1", false, "0"},
        {"prediction only without cutoff", -lin075, 0.0, "1", true, "0"},
        {"empty reference switches the rule off", lin075, 0.9, "", false, "1"},
    };
    for (const Row& row : rows) {
        BinaryModel blueprint{.intercept = row.intercept};
        blueprint.cutoff = row.cutoff;
        blueprint.targetReferenceCategory = row.reference;
        std::unique_ptr<BLRModel> model = blueprint.Build();
        model->SetPredictionOnly(row.predictionOnly);
        delete result;
        result = nullptr;
        ASSERT_TRUE(Score(*model, "a", 1.0).IsOK()) << row.name;
        EXPECT_EQ(Predicted(), row.predicted) << row.name;
        EXPECT_EQ(Result().GetAllValuePercent().empty(), row.predictionOnly) << row.name;
    }
}

TEST_F(BLRModelTest, FailedContrastLookUpEndsTheCaseWith90017) {
    const struct Row {
        const char* name;
        BinaryModel model;
        CaseValue f;
        double x;
    } rows[] = {
        {"case value not among the levels", {.betaFa = 1.0, .levels = {0.0, 1.0, 5.0}}, "c", 1.0},
        {"parameter level not among the levels",
         {.betaFb = 1.0, .levels = {0.0, 3.0, 2.0}},
         "a",
         1.0},
        {"level beyond the matrix row",
         {.betaFb = 1.0, .contrast = {{1.0}, {0.0}, {-1.0}}},
         "a",
         1.0},
        {"case row beyond the matrix",
         {.betaFa = 1.0, .contrast = {{1.0, 0.0}, {0.0, 1.0}}},
         "c",
         1.0},
        {"walk goes on past a zero covariate",
         {.betaFa = 1.0, .levels = {0.0, 1.0, 5.0}},
         "c",
         0.0},
        {"infinite missing-factor substitute",
         {.betaFa = 1.0, .policy = ScoreModel::MV_SUBSTITUTE, .allowMissingFactors = true},
         std::monostate{},
         1.0},
    };
    for (const Row& row : rows) {
        std::unique_ptr<BLRModel> model = row.model.Build();
        auto* reused = new MLRResult(model->GetTargetVar());
        reused->AddValuePercent(new NumericValue(1.0), 0.25);
        reused->SetPrediction(new NumericValue(0.0));
        delete result;
        result = reused;
        EXPECT_EQ(Score(*model, row.f, row.x).GetErrorCode(), 90017) << row.name;
        EXPECT_EQ(Predicted(), "0") << row.name;
        EXPECT_EQ(PairCategories(), (std::vector<std::string>{"1"})) << row.name;
        EXPECT_EQ(Percent(1.0), 0.25) << row.name;
    }
}

TEST_F(BLRModelTest, UnknownReferencedCategoryFailsEveryCaseWith90015) {
    BinaryModel blueprint{.intercept = 1.0};
    std::unique_ptr<BLRModel> model = blueprint.Build();
    model->SetReferencedTargetCate(new NumericValue(7.0));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Score(*model, "a", 1.0).GetErrorCode(), 90015);
        EXPECT_EQ(Result().GetPrediction(), nullptr);
        EXPECT_TRUE(Result().GetAllValuePercent().empty());
    }
}

TEST_F(BLRModelTest, ReferencedIndexIsFixedByTheFirstCase) {
    std::unique_ptr<BLRModel> model = BinaryModel{.intercept = 2.0, .referenced = "0"}.Build();
    ASSERT_TRUE(Score(*model, "a", 1.0).IsOK());
    // A later change of the category no longer moves the estimates.
    model->SetReferencedTargetCate(new NumericValue(1.0));
    ASSERT_TRUE(Score(*model, "a", 1.0).IsOK());
    EXPECT_EQ(Predicted(), "0");
    EXPECT_NEAR(Percent(0.0), Logistic(2.0), 1e-15);
}

TEST_F(BLRModelTest, ReusedResultKeepsItsPairsAndTakesThePredictionInPlace) {
    std::unique_ptr<BLRModel> model = BinaryModel{.intercept = 1.0}.Build();
    auto* reused = new MLRResult(model->GetTargetVar());
    reused->AddValuePercent(new NumericValue(1.0), 0.0);
    reused->AddValuePercent(new NumericValue(0.0), 0.0);
    reused->SetPrediction(new NumericValue(0.0));
    const ScoreValue* prediction = reused->GetPrediction();
    result = reused;
    ASSERT_TRUE(Score(*model, "a", 1.0).IsOK());
    ASSERT_EQ(result, reused);
    EXPECT_EQ(PairCategories(), (std::vector<std::string>{"1", "0"}));
    EXPECT_NEAR(Percent(1.0), Logistic(1.0), 1e-15);
    EXPECT_EQ(Result().GetPrediction(), prediction);
    EXPECT_EQ(Predicted(), "1");

    // A pair that matches no category stays as it is, and none is added;
    // the pairs then no longer add up to 1, so the case is not scored.
    auto* partial = new MLRResult(model->GetTargetVar());
    partial->AddValuePercent(new NumericValue(0.0), 0.25);
    delete result;
    result = partial;
    EXPECT_EQ(Score(*model, "a", 1.0).GetErrorCode(), kUnsoundProbabilitiesStatus);
    EXPECT_EQ(PairCategories(), (std::vector<std::string>{"0"}));
    EXPECT_NEAR(Percent(0.0), Logistic(-1.0), 1e-15);
}

TEST_F(BLRModelTest, ResultOfAnotherFamilyIsReplaced) {
    std::unique_ptr<BLRModel> model = BinaryModel{.intercept = 1.0}.Build();
    result = new LRResult(model->GetTargetVar());
    ASSERT_TRUE(Score(*model, "a", 1.0).IsOK());
    EXPECT_EQ(result->GetScoreResultType(), ScoreResult::RT_MLR);
    EXPECT_EQ(Predicted(), "1");
}

TEST_F(BLRModelTest, MissingPredictorReportsItsIndex) {
    std::unique_ptr<BLRModel> model = BinaryModel{.intercept = 1.0}.Build();
    const MCScore::MCStatus status = Score(*model, "a", std::monostate{});
    EXPECT_EQ(status.GetErrorCode(), 90029);
    EXPECT_EQ(status.GetDiscreteDatum(), model->GetPredictorIndex("x"));
    EXPECT_TRUE(NumericValue::IsSystemMissingValue(Result().GetPrediction()->GetDouble()));

    // A level the factor lacks is invalid, and fails the case naming it.
    const MCScore::MCStatus invalid = Score(*model, "z", 1.0);
    EXPECT_EQ(invalid.GetErrorCode(), 90032);
    EXPECT_EQ(invalid.GetDiscreteDatum(), model->GetPredictorIndex("f"));
    EXPECT_EQ(model->GetScore(nullptr, result, false).GetErrorCode(), 90029);
}

TEST_F(BLRModelTest, SetupNeedsTwoCategoriesAndAContrastForEveryFactor) {
    BinaryModel three{.targetCategories = {"0", "1", "2"}};
    three.Build(false);
    BinaryModel withoutContrast{.withContrast = false};
    withoutContrast.Build(false);
    BinaryModel emptyContrast{.contrast = {}};
    emptyContrast.Build(false);

    BLRModel model;
    EXPECT_FALSE(model.SetContrastMatrix("f", {{1.0}}, {0.0}));
}

TEST_F(BLRModelTest, DisplayShowsEachContrastMatrixThenTheModel) {
    std::unique_ptr<BLRModel> model = BinaryModel{}.Build();
    std::ostringstream out;
    model->Display(out);
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("Begin display of BLRModel\nContrast matrices:\n"
                         "For factor f :  size = 3 by 2\n\t1\t0\n\t0\t1\n\t-1\t-1\n\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("Begin display of RegressionModel"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 24), "End display of BLRModel\n");
    EXPECT_EQ(model->GetModelType(), ScoreModel::MT_BLR);
}

} // namespace
} // namespace MCQuillon_931
