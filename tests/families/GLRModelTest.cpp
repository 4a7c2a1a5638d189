#include "families/GLRModel.h"

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/errors/ScoringLog.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "families/LRResult.h"
#include "model/PCovMatrix.h"
#include "model/ParamTable.h"
#include "core_interface/records/ScoreStatusCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace MCQuillon_931 {
namespace {

const double kMissing = NumericValue::GetSysmisValue();
const double kInfinity = NumericValue::GetInfinity();
// Two-sided 95% t quantile for 10 degrees of freedom.
constexpr double kT10 = 2.22813885198627;

struct Parameter {
    const char* name;
    double beta;
    // PPMatrix cells: predictor name and value (factor level or exponent).
    std::map<std::string, double> cells;
};

struct Covariance {
    const char* p1;
    const char* p2;
    double value;
};

// A general linear model over the factor g (numeric levels) and the
// covariate x, built through the model API in the order a reader uses.
struct GeneralLinearModel {
    std::vector<Parameter> parameters;
    std::vector<Covariance> covariances = {};
    double df = 10.0;
    std::string algorithm = "";
    std::optional<double> sigma = std::nullopt;
    std::optional<double> percentile = std::nullopt;
    ScoreModel::MVPolicy policy = ScoreModel::MV_MISSING_PREDICTION;
    bool allowMissingFactors = false;

    std::unique_ptr<GLRModel> Build() const {
        auto model = std::make_unique<GLRModel>();
        auto* dictionary = new BaseDictionary();
        dictionary->AddVar(
            "y", new ScoreDictVar("y", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
        dictionary->AddVar(
            "g", new ScoreDictVar("g", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_NOMINAL));
        dictionary->AddVar(
            "x", new ScoreDictVar("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
        model->SetScoreDictionary(dictionary);
        model->SetTargetVar("y");
        model->SetMissingValuePolicy(policy);
        for (const Parameter& parameter : parameters) {
            model->AddParameter(parameter.name, parameter.name);
        }
        model->AddPredictor("g");
        model->SetVarRole("g", ScoreModel::ROLE_FACTOR);
        model->AddPredictor("x");
        model->SetVarRole("x", ScoreModel::ROLE_COVARIATE);
        model->SetDF(df);
        model->SetAlgorithmName(algorithm);
        if (sigma) {
            model->SetSigmaValue(*sigma);
        }
        if (percentile) {
            model->SetPercentileValue(*percentile);
        }
        model->SetAllowMissingFactors(allowMissingFactors);
        EXPECT_TRUE(model->Setup());
        for (const Parameter& parameter : parameters) {
            model->GetParamTable()->SetCell("GLRdummy", parameter.name,
                                            ParamTableCell(parameter.beta, 1));
            const int row = model->GetParameterIndex(parameter.name);
            for (const auto& [predictor, value] : parameter.cells) {
                model->GetNumericPPMatrix()[row][model->GetPredictorIndex(predictor)] = value;
            }
        }
        for (const Covariance& cell : covariances) {
            EXPECT_TRUE(model->CreatePCovMatrix()->SetCell(cell.p1, cell.p2, cell.value));
        }
        model->FinishSetup();
        return model;
    }
};

class GLRModelTest : public ::testing::Test {
protected:
    // One case; an absent number leaves the field without a value.
    MCScore::MCStatus Score(GLRModel& model, std::optional<double> g, std::optional<double> x) {
        record = std::make_unique<BaseCaseRecord>(*model.GetDictionary());
        if (g) {
            record->SetNumber(record->GetIndex("g"), *g);
        }
        if (x) {
            record->SetNumber(record->GetIndex("x"), *x);
        }
        return model.GetScore(record.get(), result, false);
    }
    LRResult& Result() const { return *static_cast<LRResult*>(result); }
    double Prediction() const { return Result().GetPrediction()->GetDouble(); }
    void TearDown() override { delete result; }

    std::unique_ptr<BaseCaseRecord> record;
    ScoreResult* result = nullptr;
};

// Intercept, both levels of g, x, and g = 1 by x; the last parameter has
// an estimate of 0 and would otherwise enter every case.
const std::vector<Parameter> kParameters = {
    {"p0", 1.0, {}},
    {"p1", 2.0, {{"g", 1.0}}},
    {"p2", -0.5, {{"g", 2.0}}},
    {"p3", 3.0, {{"x", 1.0}}},
    {"p4", 0.5, {{"g", 1.0}, {"x", 1.0}}},
    {"p5", 0.0, {}},
};

// Cells of p2 and p5 never count for g = 1: p2's indicator is 0 and p5's
// estimate is 0.
const std::vector<Covariance> kCovariances = {
    {"p0", "p0", 0.04}, {"p0", "p1", 0.01}, {"p1", "p1", 0.09},
    {"p2", "p2", 5.0},  {"p3", "p3", 0.02}, {"p3", "p4", 0.005},
    {"p4", "p4", 0.03}, {"p5", "p5", 7.0},  {"p0", "p5", 3.0},
};
// For g = 1 and x = 2 the design vector is (1, 1, 0, 2, 2, 0).
const double kVariance = 0.04 + 2 * 0.01 + 0.09 + 0.02 * 4 + 2 * 0.005 * 4 + 0.03 * 4;

TEST_F(GLRModelTest, AddsTheEstimatesOfTheMatchingIndicatorsAndCovariateTerms) {
    struct Row {
        const char* name;
        double g;
        double x;
        double prediction;
    } rows[] = {
        {"level 1 with its interaction", 1.0, 2.0, 1.0 + 2.0 + 3.0 * 2 + 0.5 * 2},
        {"level 2", 2.0, 2.0, 1.0 - 0.5 + 3.0 * 2},
        {"covariate 0 zeroes its terms", 1.0, 0.0, 1.0 + 2.0},
        {"level within the core's tolerance", 1.0 + 1e-13, 1.0, 1.0 + 2.0 + 3.0 + 0.5},
        {"value that is no level", 1.001, 1.0, 1.0 + 3.0},
    };
    std::unique_ptr<GLRModel> model = GeneralLinearModel{kParameters}.Build();
    for (const Row& row : rows) {
        ASSERT_TRUE(Score(*model, row.g, row.x).IsOK()) << row.name;
        EXPECT_DOUBLE_EQ(Prediction(), row.prediction) << row.name;
    }
}

TEST_F(GLRModelTest, AnInfiniteCovariateIsNeverAScoredCase) {
    std::unique_ptr<GLRModel> model = GeneralLinearModel{kParameters}.Build();
    model->SetScoreCaseValidationCheck(false);
    // The indicator of g = 1 stays 0 for an infinite x, so no 0 * inf turns
    // the interaction term into NaN; the infinite prediction is refused.
    EXPECT_EQ(Score(*model, 2.0, kInfinity).GetErrorCode(), kNonFiniteResultStatus);
    EXPECT_EQ(Prediction(), kInfinity);
    model->SetScoreCaseValidationCheck(true);
    EXPECT_EQ(Score(*model, 2.0, kInfinity).GetErrorCode(), kInvalidValueStatus)
        << "an infinite input is invalid";
}

TEST_F(GLRModelTest, RaisesACovariateToTheWholeNumberAtOrAboveItsExponent) {
    struct Row {
        double exponent;
        double x;
        double term;
    } rows[] = {
        {2.5, 2.0, 8.0}, {0.3, 5.0, 5.0}, {7.5, 1.0, 1.0},   {2.0, 3.0, 9.0},
        {0.0, 3.0, 1.0}, {2.0, 0.0, 0.0}, {2.0, -1.5, 2.25}, {-1.0, 4.0, 1.0},
    };
    for (const Row& row : rows) {
        std::unique_ptr<GLRModel> model =
            GeneralLinearModel{{{"p0", 10.0, {}}, {"p1", 1.0, {{"x", row.exponent}}}}}.Build();
        ASSERT_TRUE(Score(*model, 1.0, row.x).IsOK());
        EXPECT_DOUBLE_EQ(Prediction(), 10.0 + row.term)
            << "exponent " << row.exponent << ", x " << row.x;
    }
}

TEST_F(GLRModelTest, StandardErrorFromTheCovariancesOfTheParametersInTheCase) {
    GeneralLinearModel blueprint{kParameters, kCovariances};
    std::unique_ptr<GLRModel> model = blueprint.Build();
    ASSERT_TRUE(Score(*model, 1.0, 2.0).IsOK());
    const double se = std::sqrt(kVariance);
    EXPECT_DOUBLE_EQ(Prediction(), 10.0);
    EXPECT_DOUBLE_EQ(Result().GetStdDev(), se);
    EXPECT_DOUBLE_EQ(Result().GetCIBottom(), 10.0 - kT10 * se);
    EXPECT_DOUBLE_EQ(Result().GetCITop(), 10.0 + kT10 * se);
}

TEST_F(GLRModelTest, LinearSVMTakesItsStoredSigmaAndPercentile) {
    const double se = std::sqrt(kVariance);
    struct Row {
        const char* name;
        std::string algorithm;
        std::optional<double> sigma;
        std::optional<double> percentile;
        double df;
        bool covariances;
        double stdDev;
        std::optional<double> halfWidth; // none: no interval
    } rows[] = {
        {"sigma and percentile", "linearSVM", 0.5, 1.2, 10.0, true, 0.5, 1.2},
        {"percentile whatever the df", "linearSVM", 0.5, 1.2, 0.0, true, 0.5, 1.2},
        {"sigma without percentile", "linearSVM", 0.5, std::nullopt, 10.0, true, 0.5, kT10 * 0.5},
        {"percentile without sigma", "linearSVM", std::nullopt, 1.2, 10.0, true, se, 1.2},
        {"the name is case-sensitive", "LinearSVM", 0.5, 1.2, 10.0, true, se, kT10 * se},
        {"sigma of another algorithm and no covariances", "lm", 0.5, 1.2, 10.0, false, 0.0, 0.0},
        {"no covariances", "", std::nullopt, std::nullopt, 10.0, false, 0.0, 0.0},
        {"df of 0", "", std::nullopt, std::nullopt, 0.0, true, se, std::nullopt},
        {"df below 0", "", std::nullopt, std::nullopt, -2.0, true, se, std::nullopt},
    };
    for (const Row& row : rows) {
        GeneralLinearModel blueprint{kParameters};
        blueprint.covariances = row.covariances ? kCovariances : std::vector<Covariance>{};
        blueprint.algorithm = row.algorithm;
        blueprint.sigma = row.sigma;
        blueprint.percentile = row.percentile;
        blueprint.df = row.df;
        std::unique_ptr<GLRModel> model = blueprint.Build();
        ASSERT_TRUE(Score(*model, 1.0, 2.0).IsOK()) << row.name;
        EXPECT_DOUBLE_EQ(Prediction(), 10.0) << row.name;
        EXPECT_DOUBLE_EQ(Result().GetStdDev(), row.stdDev) << row.name;
        if (row.halfWidth) {
            EXPECT_DOUBLE_EQ(Result().GetCIBottom(), 10.0 - *row.halfWidth) << row.name;
            EXPECT_DOUBLE_EQ(Result().GetCITop(), 10.0 + *row.halfWidth) << row.name;
        } else {
            EXPECT_EQ(Result().GetCIBottom(), kMissing) << row.name;
            EXPECT_EQ(Result().GetCITop(), kMissing) << row.name;
        }
    }
}

TEST_F(GLRModelTest, MissingValuesFollowThePolicy) {
    struct Row {
        const char* name;
        ScoreModel::MVPolicy policy;
        bool allowMissingFactors;
        std::optional<double> g;
        std::optional<double> x;
        long status;
        double prediction;
    } rows[] = {
        // The substitute, positive infinity, matches no level of g.
        {"allowed missing factor", ScoreModel::MV_SUBSTITUTE, true, std::nullopt, 2.0, 0,
         1.0 + 3.0 * 2},
        {"no substitute for the factor", ScoreModel::MV_SUBSTITUTE, false, std::nullopt, 2.0, 90029,
         kMissing},
        {"covariate without a substitute", ScoreModel::MV_SUBSTITUTE, true, 1.0, std::nullopt,
         90029, kMissing},
        {"missing prediction", ScoreModel::MV_MISSING_PREDICTION, true, std::nullopt, 2.0, 90029,
         kMissing},
    };
    for (const Row& row : rows) {
        GeneralLinearModel blueprint{kParameters, kCovariances};
        blueprint.policy = row.policy;
        blueprint.allowMissingFactors = row.allowMissingFactors;
        std::unique_ptr<GLRModel> model = blueprint.Build();
        const MCScore::MCStatus status = Score(*model, row.g, row.x);
        EXPECT_EQ(status.IsOK() ? 0 : status.GetErrorCode(), row.status) << row.name;
        EXPECT_DOUBLE_EQ(Prediction(), row.prediction) << row.name;
    }
}

TEST_F(GLRModelTest, NullRecordIsTracedAndLeavesTheResultAlone) {
    std::unique_ptr<GLRModel> model = GeneralLinearModel{kParameters}.Build();
    std::vector<std::string> lines;
    ScoringLog::GetInstance()->SetLevel(1);
    ScoringLog::GetInstance()->SetCallback(
        [&lines](int, const std::string& line) { lines.push_back(line); });
    auto* kept = new LRResult(nullptr);
    result = kept;
    const MCScore::MCStatus status = model->GetScore(nullptr, result, false);
    ScoringLog::GetInstance()->SetCallback({});
    ScoringLog::GetInstance()->SetLevel(0);
    EXPECT_EQ(status.GetErrorCode(), 90029);
    EXPECT_EQ(result, kept);
    EXPECT_EQ(kept->GetPrediction(), nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"MCStatus error code is :90029"});
}

TEST_F(GLRModelTest, PredictionOnlyKeepsTheEarlierErrorAndIntervalOfAReusedResult) {
    std::unique_ptr<GLRModel> model = GeneralLinearModel{kParameters, kCovariances}.Build();
    ASSERT_TRUE(Score(*model, 1.0, 2.0).IsOK());
    const ScoreResult* first = result;
    const double stdDev = Result().GetStdDev();
    const double top = Result().GetCITop();
    model->SetPredictionOnly(true);
    ASSERT_TRUE(Score(*model, 2.0, 2.0).IsOK());
    EXPECT_EQ(result, first);
    EXPECT_DOUBLE_EQ(Prediction(), 6.5);
    EXPECT_EQ(Result().GetStdDev(), stdDev);
    EXPECT_EQ(Result().GetCITop(), top);
}

TEST_F(GLRModelTest, SetupFailsWithoutTablesForAnUnknownPredictor) {
    GLRModel model;
    auto* dictionary = new BaseDictionary();
    dictionary->AddVar(
        "y", new ScoreDictVar("y", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
    model.SetScoreDictionary(dictionary);
    model.AddParameter("p0", "p0");
    model.AddPredictor("nowhere");
    EXPECT_FALSE(model.Setup());
    EXPECT_EQ(model.GetParamTable(), nullptr);
    EXPECT_EQ(model.GetPPCMatrix(), nullptr);
}

TEST_F(GLRModelTest, SetupMakesNoCovarianceMatrixAndOneDummyCategory) {
    std::unique_ptr<GLRModel> model = GeneralLinearModel{kParameters}.Build();
    EXPECT_EQ(model->GetModelType(), ScoreModel::MT_GLR);
    EXPECT_EQ(model->GetPCovMatrix(), nullptr);
    EXPECT_EQ(model->GetCategoryMap(), (std::map<std::string, int>{{"GLRdummy", 0}}));
    EXPECT_EQ(model->GetNumericPPMatrix().size(), kParameters.size());
    EXPECT_EQ(model->GetSigmaValue(), kMissing);
    EXPECT_EQ(model->GetPercentileValue(), kMissing);
}

TEST_F(GLRModelTest, DisplayFramesTheCommonDump) {
    std::unique_ptr<GLRModel> model = GeneralLinearModel{kParameters}.Build();
    std::ostringstream out;
    model->Display(out);
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("Begin display of GLRModel\n", 0), 0u) << text;
    EXPECT_NE(text.find("Begin display of RegressionModel."), std::string::npos) << text;
    const std::string closing = "End display of GLRModel\n";
    ASSERT_GE(text.size(), closing.size());
    EXPECT_EQ(text.substr(text.size() - closing.size()), closing) << text;
}

} // namespace
} // namespace MCQuillon_931
