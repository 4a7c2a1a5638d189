#include "families/MLRModel.h"

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/errors/ScoringLog.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/LRResult.h"
#include "families/MLRResult.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace MCQuillon_931 {
namespace {

const double kMissing = NumericValue::GetSysmisValue();

struct Predictor {
    std::string name;
    ScoreModel::VarRole role;
    // Categories of a factor; a string factor codes them 0, 1, ... in order.
    std::vector<std::string> categories = {};
    bool text = false;
};

struct Beta {
    std::string category;
    std::string parameter;
    double beta;
};

// A numeric PP cell as the reader stores it: a factor level's number or
// code, a covariate's exponent.
struct PPCell {
    std::string parameter;
    std::string predictor;
    double number;
};

// A multinomial model built through the model API as the reader builds it.
struct MultinomialModel {
    std::vector<std::string> targetCategories;
    std::vector<Predictor> predictors;
    std::vector<std::string> parameters;
    std::vector<Beta> betas;
    std::vector<PPCell> ppCells = {};
    bool numericTarget = false;
    ScoreModel::MVPolicy policy = ScoreModel::MV_MISSING_PREDICTION;
    bool allowMissingFactors = false;
    double offsetValue = 0.0;
    bool withOffsetValue = false;
    bool withOffsetVariable = false;
    struct Contrast {
        std::string factor;
        std::vector<std::vector<double>> matrix;
        std::vector<double> levels;
    };
    std::vector<Contrast> contrasts = {};

    std::unique_ptr<MLRModel> Build() const {
        auto model = std::make_unique<MLRModel>();
        auto* dictionary = new BaseDictionary();
        dictionary->AddVar("y", makeTarget());
        for (const Predictor& predictor : predictors) {
            dictionary->AddVar(predictor.name, makePredictor(predictor));
        }
        if (withOffsetVariable) {
            dictionary->AddVar("off", new ScoreDictVar("off", ScoreDictVar::VAR_NUMERIC,
                                                       ScoreDictVar::ML_CONTINUOUS));
        }
        model->SetScoreDictionary(dictionary);
        model->SetTargetVar("y");
        model->SetMissingValuePolicy(policy);
        model->SetAllowMissingFactors(allowMissingFactors);
        for (const std::string& name : parameters) {
            model->AddParameter(name, name);
        }
        for (const Predictor& predictor : predictors) {
            model->AddPredictor(predictor.name);
            model->SetVarRole(predictor.name, predictor.role);
        }
        for (const Contrast& contrast : contrasts) {
            EXPECT_TRUE(
                model->SetContrastMatrix(contrast.factor, contrast.matrix, contrast.levels));
        }
        if (withOffsetValue) {
            EXPECT_TRUE(model->SetOffsetValue(offsetValue));
        }
        if (withOffsetVariable) {
            model->SetVarRole("off", ScoreModel::ROLE_OFFSET);
            EXPECT_TRUE(model->SetOffsetVar(dictionary->GetVar("off")));
        }
        EXPECT_TRUE(model->Setup());
        for (const Beta& cell : betas) {
            EXPECT_TRUE(model->GetParamTable()->SetCell(cell.category, cell.parameter,
                                                        ParamTableCell(cell.beta, 1)));
        }
        for (const PPCell& cell : ppCells) {
            model->GetNumericPPMatrix()[model->GetParameterIndex(cell.parameter)]
                                       [model->GetPredictorIndex(cell.predictor)] = cell.number;
        }
        model->FinishSetup();
        return model;
    }

    ScoreDictVar* makeTarget() const {
        auto* target = new ScoreDictVar(
            "y", numericTarget ? ScoreDictVar::VAR_NUMERIC : ScoreDictVar::VAR_STRING,
            ScoreDictVar::ML_NOMINAL);
        for (const std::string& category : targetCategories) {
            target->DeclareCategory(
                numericTarget ? static_cast<ScoreValue*>(new NumericValue(std::stod(category)))
                              : new StringValue(category),
                category);
        }
        return target;
    }

    static ScoreDictVar* makePredictor(const Predictor& predictor) {
        if (predictor.role != ScoreModel::ROLE_FACTOR) {
            return new ScoreDictVar(predictor.name, ScoreDictVar::VAR_NUMERIC,
                                    ScoreDictVar::ML_CONTINUOUS);
        }
        auto* factor = new ScoreDictVar(
            predictor.name, predictor.text ? ScoreDictVar::VAR_STRING : ScoreDictVar::VAR_NUMERIC,
            ScoreDictVar::ML_NOMINAL);
        auto* encoder = new CategoryEncoder();
        for (const std::string& category : predictor.categories) {
            factor->DeclareCategory(predictor.text
                                        ? static_cast<ScoreValue*>(new StringValue(category))
                                        : new NumericValue(std::stod(category)),
                                    category);
            encoder->AddCategory(category);
        }
        factor->SetCategoryEncoder(encoder);
        return factor;
    }
};

// A case value: absent, a number or a text, by dictionary position after
// the target.
using CaseValue = std::variant<std::monostate, double, std::string>;

class MLRModelTest : public ::testing::Test {
protected:
    MCScore::MCStatus Score(MLRModel& model, const std::vector<CaseValue>& values,
                            bool indexed = true) {
        record = std::make_unique<BaseCaseRecord>(*model.GetDictionary(), indexed);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int slot = static_cast<int>(i) + 1;
            if (const auto* x = std::get_if<double>(&values[i])) {
                record->SetNumber(slot, *x);
            } else if (const auto* text = std::get_if<std::string>(&values[i])) {
                record->SetString(slot, *text);
            }
        }
        return model.GetScore(record.get(), result, false);
    }
    MLRResult& Result() const { return *static_cast<MLRResult*>(result); }
    std::string Predicted() const { return Result().GetPrediction()->GetString(); }
    std::vector<std::string> PairCategories() const {
        std::vector<std::string> categories;
        for (const auto& [value, percent] : Result().GetAllValuePercent()) {
            categories.push_back(value->GetString());
        }
        return categories;
    }
    double Percent(const std::string& category) const {
        const StringValue value(category);
        return Result().GetPercent(&value);
    }
    void TearDown() override { delete result; }

    std::unique_ptr<BaseCaseRecord> record;
    ScoreResult* result = nullptr;
};

// Each category's linear predictor is its intercept; "a" is the reference.
MultinomialModel Intercepts(std::vector<std::string> categories, std::vector<Beta> betas) {
    return MultinomialModel{std::move(categories), {}, {"c"}, std::move(betas)};
}

// exp(lin[c]) / sum exp(lin) computed stably, as the oracle.
std::vector<double> Softmax(const std::vector<double>& lin) {
    double largest = lin[0];
    for (double x : lin) {
        largest = std::max(largest, x);
    }
    double sum = 0.0;
    for (double x : lin) {
        sum += std::exp(x - largest);
    }
    std::vector<double> p;
    for (double x : lin) {
        p.push_back(std::exp(x - largest) / sum);
    }
    return p;
}

TEST_F(MLRModelTest, ProbabilitiesAreNormalisedExponentialsAndTheLargestWins) {
    struct Row {
        const char* name;
        std::vector<double> lin; // of a, b, c
        const char* predicted;
    } rows[] = {
        {"plain", {0.0, 1.0, -1.0}, "b"},
        {"reference wins", {0.0, -2.0, -0.5}, "a"},
        {"tie goes to the lower index", {0.0, 2.0, 2.0}, "b"},
        {"large values", {0.0, 700.0, 699.0}, "b"},
        {"above the overflow limit", {0.0, 800.0, 5.0}, "b"},
    };
    for (const Row& row : rows) {
        std::unique_ptr<MLRModel> model =
            Intercepts({"a", "b", "c"}, {{"b", "c", row.lin[1]}, {"c", "c", row.lin[2]}}).Build();
        ASSERT_TRUE(Score(*model, {}).IsOK()) << row.name;
        EXPECT_EQ(Predicted(), row.predicted) << row.name;
        const std::vector<double> expected = Softmax(row.lin);
        const char* names[] = {"a", "b", "c"};
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(Percent(names[c]), expected[c], 1e-15) << row.name << " " << names[c];
        }
        EXPECT_EQ(Result().GetConfidence(), Percent(row.predicted)) << row.name;
    }
}

TEST_F(MLRModelTest, OverflowShiftGivesExactZerosAndOne) {
    std::unique_ptr<MLRModel> model =
        Intercepts({"a", "b", "c"}, {{"b", "c", 800.0}, {"c", "c", 5.0}}).Build();
    ASSERT_TRUE(Score(*model, {}).IsOK());
    EXPECT_EQ(Percent("a"), 0.0);
    EXPECT_EQ(Percent("b"), 1.0);
    EXPECT_EQ(Percent("c"), 0.0);
}

TEST_F(MLRModelTest, PairsFollowTheCategoryTextsAndTiesTheStoredOrder) {
    // Stored order b, a: "b" has index 0 and wins the tie, but the pairs
    // come in text order.
    std::unique_ptr<MLRModel> model = Intercepts({"b", "a"}, {}).Build();
    ASSERT_TRUE(Score(*model, {}).IsOK());
    EXPECT_EQ(Predicted(), "b");
    EXPECT_EQ(PairCategories(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Percent("a"), 0.5);
    EXPECT_EQ(Percent("b"), 0.5);
}

TEST_F(MLRModelTest, ExponentialsThatAllUnderflowOrSumPastTheLargestDoubleAreShifted) {
    // With an offset of -800 every exponential underflows, and two
    // categories at 709.5 (below the overflow limit) sum past the largest
    // double; the probabilities are those of the shifted linear predictors
    // instead of 0/0 or 0.
    struct Row {
        const char* name;
        std::vector<std::string> categories;
        std::vector<Beta> betas;
        std::vector<double> expected;
    } rows[] = {
        {"one category", {"a"}, {}, {1.0}},
        {"two categories", {"a", "b"}, {{"b", "c", 1.0}}, Softmax({0.0, 1.0})},
        {"sum overflows",
         {"a", "b", "c"},
         {{"b", "c", 1509.5}, {"c", "c", 1509.5}},
         Softmax({0.0, 709.5, 709.5})},
    };
    for (const Row& row : rows) {
        MultinomialModel blueprint = Intercepts(row.categories, row.betas);
        blueprint.withOffsetValue = true;
        blueprint.offsetValue = -800.0;
        std::unique_ptr<MLRModel> model = blueprint.Build();
        ASSERT_TRUE(Score(*model, {}).IsOK()) << row.name;
        for (std::size_t c = 0; c < row.expected.size(); ++c) {
            EXPECT_NEAR(Percent(row.categories[c]), row.expected[c], 1e-15) << row.name;
        }
        delete result;
        result = nullptr;
    }
}

TEST_F(MLRModelTest, OneCategoryIsAlwaysPredictedWithProbabilityOne) {
    std::unique_ptr<MLRModel> model = Intercepts({"only"}, {{"only", "c", -5.0}}).Build();
    ASSERT_TRUE(Score(*model, {}).IsOK());
    EXPECT_EQ(Predicted(), "only");
    EXPECT_EQ(Percent("only"), 1.0);
}

// y in {a, b}: b weighs a numeric factor level, a string factor level and a
// squared covariate.
const MultinomialModel kDesign{
    {"a", "b"},
    {{"f", ScoreModel::ROLE_FACTOR, {"1", "2", "3"}},
     {"g", ScoreModel::ROLE_FACTOR, {"lo", "hi"}, true},
     {"x", ScoreModel::ROLE_COVARIATE}},
    {"f2", "ghi", "x2", "zero"},
    {{"b", "f2", 1.0}, {"b", "ghi", 2.0}, {"b", "x2", 0.5}},
    {{"f2", "f", 2.0}, {"ghi", "g", 1.0}, {"x2", "x", 2.0}, {"zero", "x", 1.0}},
};

TEST_F(MLRModelTest, DesignValuesFromFactorLevelsAndCovariatePowers) {
    struct Row {
        const char* name;
        std::vector<CaseValue> values;
        double linB;
    } rows[] = {
        {"level 2 and hi", {2.0, std::string("hi"), 3.0}, 1.0 + 2.0 + 0.5 * 9.0},
        {"level 1 is no match", {1.0, std::string("hi"), 3.0}, 2.0 + 0.5 * 9.0},
        {"level 3 is no match", {3.0, std::string("lo"), 3.0}, 0.5 * 9.0},
        {"covariate 0 drops the term", {2.0, std::string("lo"), 0.0}, 1.0},
        {"negative covariate squared", {2.0, std::string("lo"), -2.0}, 1.0 + 0.5 * 4.0},
    };
    std::unique_ptr<MLRModel> model = kDesign.Build();
    for (const Row& row : rows) {
        ASSERT_TRUE(Score(*model, row.values).IsOK()) << row.name;
        EXPECT_NEAR(Percent("b"), Softmax({0.0, row.linB})[1], 1e-15) << row.name;
    }
}

// y in {a, b}: b weighs the two coding columns of f (levels 1 and 2) by 1
// and 10, so lin(b) = matrix[row of f][0] + 10 * matrix[row of f][1].
MultinomialModel ContrastCoded(bool withMatrix, bool allowMissingFactors = false) {
    MultinomialModel blueprint{{"a", "b"},
                               {{"f", ScoreModel::ROLE_FACTOR, {"1", "2", "3", "4"}}},
                               {"f1", "f2"},
                               {{"b", "f1", 1.0}, {"b", "f2", 10.0}},
                               {{"f1", "f", 1.0}, {"f2", "f", 2.0}}};
    if (withMatrix) {
        blueprint.contrasts = {{"f", {{-1.0, -1.0}, {1.0, -1.0}, {0.0, 2.0}}, {1.0, 2.0, 3.0}}};
    }
    if (allowMissingFactors) {
        blueprint.policy = ScoreModel::MV_SUBSTITUTE;
        blueprint.allowMissingFactors = true;
    }
    return blueprint;
}

TEST_F(MLRModelTest, AContrastMatrixCodesItsFactor) {
    struct Row {
        const char* name;
        bool withMatrix;
        bool allowMissingFactors;
        CaseValue f;
        long code;
        double linB;
    } rows[] = {
        {"coded row 1", true, false, 1.0, 0, -1.0 - 10.0},
        {"coded row 2", true, false, 2.0, 0, 1.0 - 10.0},
        {"coded row 3", true, false, 3.0, 0, 20.0},
        {"category without a row", true, false, 4.0, 90017, 0.0},
        {"allowed missing factor", true, true, {}, 90017, 0.0},
        {"indicators without a matrix: level 1", false, false, 1.0, 0, 1.0},
        {"indicators without a matrix: level 3", false, false, 3.0, 0, 0.0},
        {"indicators without a matrix: missing factor", false, true, {}, 0, 0.0},
    };
    for (const Row& row : rows) {
        std::unique_ptr<MLRModel> model =
            ContrastCoded(row.withMatrix, row.allowMissingFactors).Build();
        // An earlier case leaves its numbers in the reused result.
        ASSERT_TRUE(Score(*model, {2.0}).IsOK()) << row.name;
        const double earlier = Percent("b");
        const MCScore::MCStatus status = Score(*model, {row.f});
        if (row.code != 0) {
            EXPECT_EQ(status.GetErrorCode(), row.code) << row.name;
            EXPECT_EQ(Percent("b"), earlier) << row.name;
        } else {
            ASSERT_TRUE(status.IsOK()) << row.name;
            EXPECT_NEAR(Percent("b"), Softmax({0.0, row.linB})[1], 1e-15) << row.name;
        }
        delete result;
        result = nullptr;
    }
}

TEST_F(MLRModelTest, AContrastMatrixNeedsARegisteredFactor) {
    MLRModel model;
    model.AddPredictor("f");
    EXPECT_FALSE(model.SetContrastMatrix("g", {{1.0}}, {1.0}));
    EXPECT_TRUE(model.SetContrastMatrix("f", {{1.0}}, {1.0}));
    ASSERT_EQ(model.GetContrastMatrices().size(), 1u);
    EXPECT_EQ(model.GetContrastMatrices()[0], (std::vector<std::vector<double>>{{1.0}}));
}

TEST_F(MLRModelTest, RecordsReadByNameScoreAlike) {
    std::unique_ptr<MLRModel> model = kDesign.Build();
    ASSERT_TRUE(Score(*model, {2.0, std::string("hi"), 3.0}, false).IsOK());
    EXPECT_NEAR(Percent("b"), Softmax({0.0, 7.5})[1], 1e-15);
}

TEST_F(MLRModelTest, MissingValuesFollowThePolicy) {
    struct Row {
        const char* name;
        ScoreModel::MVPolicy policy;
        bool allowMissingFactors;
        std::vector<CaseValue> values;
        long code;
        int datum;
    } rows[] = {
        {"absent covariate",
         ScoreModel::MV_MISSING_PREDICTION,
         false,
         {2.0, std::string("hi"), {}},
         90029,
         2},
        {"string level the factor lacks is invalid",
         ScoreModel::MV_MISSING_PREDICTION,
         false,
         {2.0, std::string("mid"), 1.0},
         90032,
         1},
        {"numeric level the factor lacks is invalid",
         ScoreModel::MV_STATUS_ONLY,
         false,
         {7.0, std::string("hi"), 1.0},
         90032,
         0},
        {"two missing: the datum names the last",
         ScoreModel::MV_MISSING_PREDICTION,
         false,
         {{}, {}, 1.0},
         90029,
         1},
        {"allowed missing factor matches no level",
         ScoreModel::MV_SUBSTITUTE,
         true,
         {{}, std::string("hi"), 1.0},
         0,
         -1},
    };
    for (const Row& row : rows) {
        MultinomialModel blueprint = kDesign;
        blueprint.policy = row.policy;
        blueprint.allowMissingFactors = row.allowMissingFactors;
        std::unique_ptr<MLRModel> model = blueprint.Build();
        const MCScore::MCStatus status = Score(*model, row.values);
        if (row.code == 0) {
            ASSERT_TRUE(status.IsOK()) << row.name;
            EXPECT_NEAR(Percent("b"), Softmax({0.0, 2.5})[1], 1e-15) << row.name;
            continue;
        }
        EXPECT_EQ(status.GetErrorCode(), row.code) << row.name;
        EXPECT_EQ(status.GetDiscreteDatum(), row.datum) << row.name;
        EXPECT_TRUE(Result().GetAllValuePercent().empty()) << row.name;
        delete result;
        result = nullptr;
    }
}

TEST_F(MLRModelTest, MissingPredictionDependsOnTheTargetAndTheResult) {
    MultinomialModel blueprint = kDesign;
    std::unique_ptr<MLRModel> model = blueprint.Build();
    const std::vector<CaseValue> missing{2.0, std::string("hi"), {}};
    ASSERT_EQ(Score(*model, missing).GetErrorCode(), 90029);
    EXPECT_EQ(Result().GetPrediction()->GetType(), ScoreValue::VAL_STRING);
    EXPECT_EQ(Predicted(), "");
    ASSERT_TRUE(Score(*model, {2.0, std::string("hi"), 1.0}).IsOK());
    ASSERT_EQ(Score(*model, missing).GetErrorCode(), 90029);
    EXPECT_EQ(Predicted(), "NULL");

    delete result;
    result = nullptr;
    blueprint.numericTarget = true;
    blueprint.targetCategories = {"1", "2"};
    blueprint.betas = {{"2", "x2", 0.5}};
    std::unique_ptr<MLRModel> numeric = blueprint.Build();
    ASSERT_EQ(Score(*numeric, missing).GetErrorCode(), 90029);
    EXPECT_EQ(Result().GetPrediction()->GetDouble(), kMissing);
}

TEST_F(MLRModelTest, ANullRecordLeavesTheResultAlone) {
    std::unique_ptr<MLRModel> model = kDesign.Build();
    std::ostringstream trace;
    ScoringLog& log = *ScoringLog::GetInstance();
    log.SetStream(&trace);
    log.SetLevel(1);
    ScoreResult* untouched = nullptr;
    const MCScore::MCStatus status = model->GetScore(nullptr, untouched, false);
    log.SetLevel(0);
    log.SetStream(nullptr);
    EXPECT_EQ(status.GetErrorCode(), 90029);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_NE(trace.str().find("MCStatus error code is :90029"), std::string::npos);
}

TEST_F(MLRModelTest, AReusedResultIsUpdatedInPlace) {
    struct Row {
        const char* name;
        bool numericTarget;
        std::vector<std::string> categories;
    } rows[] = {
        {"text target", false, {"a", "b"}},
        {"numeric target", true, {"1", "2"}},
    };
    for (const Row& row : rows) {
        MultinomialModel blueprint = Intercepts(row.categories, {});
        blueprint.numericTarget = row.numericTarget;
        blueprint.predictors = {{"x", ScoreModel::ROLE_COVARIATE}};
        blueprint.parameters = {"x"};
        blueprint.betas = {{row.categories[1], "x", 1.0}};
        blueprint.ppCells = {{"x", "x", 1.0}};
        std::unique_ptr<MLRModel> model = blueprint.Build();
        ASSERT_TRUE(Score(*model, {3.0}).IsOK()) << row.name;
        const ScoreValue* prediction = Result().GetPrediction();
        const ScoreValue* firstPair = Result().GetAllValuePercent()[0].first;
        ASSERT_TRUE(Score(*model, {-3.0}).IsOK()) << row.name;
        EXPECT_EQ(Result().GetPrediction(), prediction) << row.name;
        EXPECT_EQ(Predicted(), row.categories[0]) << row.name;
        ASSERT_EQ(Result().GetAllValuePercent().size(), 2u) << row.name;
        EXPECT_EQ(Result().GetAllValuePercent()[0].first, firstPair) << row.name;
        EXPECT_NEAR(Result().GetAllValuePercent()[0].second, Softmax({0.0, -3.0})[0], 1e-15)
            << row.name;
        delete result;
        result = nullptr;
    }
}

TEST_F(MLRModelTest, AResultOfAnotherTypeIsReplaced) {
    std::unique_ptr<MLRModel> model = Intercepts({"a", "b"}, {}).Build();
    result = new LRResult(nullptr);
    ASSERT_TRUE(Score(*model, {}).IsOK());
    EXPECT_EQ(result->GetScoreResultType(), ScoreResult::RT_MLR);
    EXPECT_EQ(Predicted(), "a");
}

TEST_F(MLRModelTest, PredictionOnlyLeavesThePairsAlone) {
    std::unique_ptr<MLRModel> model = kDesign.Build();
    ASSERT_TRUE(Score(*model, {2.0, std::string("hi"), 3.0}).IsOK());
    const double earlier = Percent("b");
    model->SetPredictionOnly(true);
    ASSERT_TRUE(Score(*model, {1.0, std::string("lo"), 0.0}).IsOK());
    EXPECT_EQ(Predicted(), "a");
    EXPECT_EQ(Percent("b"), earlier);

    delete result;
    result = nullptr;
    ASSERT_TRUE(Score(*model, {2.0, std::string("hi"), 3.0}).IsOK());
    EXPECT_EQ(Predicted(), "b");
    EXPECT_TRUE(Result().GetAllValuePercent().empty());
    EXPECT_EQ(Result().GetConfidence(), -1.0);
}

TEST_F(MLRModelTest, AnOffsetShiftsEveryCategory) {
    MultinomialModel blueprint = Intercepts({"a", "b", "c"}, {{"b", "c", 1.0}, {"c", "c", -1.0}});
    blueprint.withOffsetValue = true;
    blueprint.offsetValue = 1.5;
    std::unique_ptr<MLRModel> model = blueprint.Build();
    EXPECT_FALSE(model->SetOffsetVar(model->GetTargetVar()));
    MLRModel fresh;
    EXPECT_FALSE(fresh.SetOffsetVar(nullptr));
    EXPECT_TRUE(fresh.SetOffsetValue(2.0));
    EXPECT_FALSE(model->SetOffsetValue(2.0));
    EXPECT_EQ(model->GetOffsetValue(), 1.5);
    EXPECT_EQ(model->GetOffsetVar(), nullptr);
    ASSERT_TRUE(Score(*model, {}).IsOK());
    const std::vector<double> expected = Softmax({0.0, 1.0, -1.0});
    EXPECT_NEAR(Percent("a"), expected[0], 1e-15);
    EXPECT_NEAR(Percent("b"), expected[1], 1e-15);
    EXPECT_NEAR(Percent("c"), expected[2], 1e-15);
}

TEST_F(MLRModelTest, AnOffsetVariableIsReadLikeAPredictor) {
    MultinomialModel blueprint = Intercepts({"a"}, {});
    blueprint.withOffsetVariable = true;
    std::unique_ptr<MLRModel> model = blueprint.Build();
    ASSERT_NE(model->GetOffsetVar(), nullptr);
    ASSERT_TRUE(Score(*model, {-800.0}).IsOK());
    EXPECT_EQ(model->GetOffsetValue(), -800.0);
    EXPECT_EQ(Percent("a"), 1.0);
    const MCScore::MCStatus status = Score(*model, {});
    EXPECT_EQ(status.GetErrorCode(), 90029);
    EXPECT_EQ(status.GetDiscreteDatum(), 0);
}

TEST_F(MLRModelTest, AModelScoredBeforeItsTablesAreFinishedStillScores) {
    // Without FinishSetup() no estimate has reached the work areas: every
    // linear predictor is 0 and the first category wins.
    MultinomialModel blueprint = kDesign;
    auto model = std::make_unique<MLRModel>();
    auto* dictionary = new BaseDictionary();
    dictionary->AddVar("y", blueprint.makeTarget());
    model->SetScoreDictionary(dictionary);
    model->SetTargetVar("y");
    model->AddParameter("p", "p");
    ASSERT_TRUE(model->Setup());
    ASSERT_TRUE(Score(*model, {}).IsOK());
    EXPECT_EQ(Predicted(), "a");
    EXPECT_EQ(Percent("a"), 0.5);
}

TEST_F(MLRModelTest, SetupFailsForAPredictorOutsideTheDictionaries) {
    MLRModel model;
    auto* dictionary = new BaseDictionary();
    model.SetScoreDictionary(dictionary);
    model.AddPredictor("nowhere");
    EXPECT_FALSE(model.Setup());
}

TEST_F(MLRModelTest, DisplayIsTheRegressionModelDump) {
    std::unique_ptr<MLRModel> model = Intercepts({"a", "b"}, {{"b", "c", 1.0}}).Build();
    std::ostringstream out;
    model->Display(out);
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("\nBegin display of RegressionModel.\n", 0), 0u);
    EXPECT_NE(text.find("Target categories :  size = 2\n\ta\t0\n\tb\t1\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 33), "End display of RegressionModel.\n\n");
    EXPECT_EQ(model->GetModelType(), ScoreModel::MT_MLR);
}

} // namespace
} // namespace MCQuillon_931
