#include "families/GZLRModel.h"

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/GZLRInverseLink.h"
#include "families/LRResult.h"
#include "families/MLRResult.h"
#include "math/MCDistFun.h"
#include "model/PCovMatrix.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"
#include "core_interface/records/ScoreStatusCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace MCQuillon_931 {
namespace {

const double kMissing = NumericValue::GetSysmisValue();
const double kZ = MCMath_931::MCDistFun::IdfNorm(0.975, 0.0, 1.0);

// eta = b0 + b1 * x^e (+ offset): parameter "p0" is the intercept, "p1"
// weighs covariate x with exponent e. The dictionary is y, x, off, n.
struct Model {
    GZLRModel::LinkFunction link = GZLRModel::LinkIdentity;
    double k = 0.0;
    GZLRModel::DistType distribution = GZLRModel::DistNormal;
    double b0 = 0.0;
    double b1 = 0.0;
    double exponent = 1.0;
    // Var(b0), Cov(b0, b1), Var(b1); no matrix when absent.
    std::optional<std::vector<double>> covariance = std::nullopt;
    bool offsetVariable = false;
    std::optional<double> offsetValue = std::nullopt;
    bool trialsVariable = false;
    std::optional<int> trialsValue = std::nullopt;
    // Categories of a string target; a continuous target without any.
    std::vector<std::string> categories = {};
    // The target category the estimates belong to, as the reader passes it.
    std::string estimatesCategory = "";
    // Whether the reader hands the estimates' category to the model.
    bool namesCategory = true;

    std::unique_ptr<GZLRModel> Build() const {
        auto model = std::make_unique<GZLRModel>();
        auto* dictionary = new BaseDictionary();
        dictionary->AddVar("y", makeTarget());
        for (const char* name : {"x", "off", "n"})
            dictionary->AddVar(name, new ScoreDictVar(name, ScoreDictVar::VAR_NUMERIC,
                                                      ScoreDictVar::ML_CONTINUOUS));
        model->SetScoreDictionary(dictionary);
        model->SetTargetVar("y");
        model->SetMissingValuePolicy(ScoreModel::MV_MISSING_PREDICTION);
        model->SetLinkFunction(link);
        model->SetLinkParameter(k);
        model->SetDistType(distribution);
        model->AddParameter("p0", "intercept");
        model->AddParameter("p1", "x");
        model->AddPredictor("x");
        model->SetVarRole("x", ScoreModel::ROLE_COVARIATE);
        if (offsetVariable) {
            model->SetVarRole("off", ScoreModel::ROLE_OFFSET);
            EXPECT_TRUE(model->SetOffsetVar(dictionary->GetVar("off")));
        }
        if (offsetValue) {
            EXPECT_TRUE(model->SetOffsetValue(*offsetValue));
        }
        if (trialsVariable) {
            model->SetVarRole("n", ScoreModel::ROLE_TRIALS);
            EXPECT_TRUE(model->SetTrialsVar(dictionary->GetVar("n")));
        }
        if (trialsValue) {
            EXPECT_TRUE(model->SetTrialsValue(*trialsValue));
        }
        EXPECT_TRUE(model->Setup());
        const std::string row = categories.empty() ? "GZLRdummy" : estimatesCategory;
        EXPECT_TRUE(model->GetParamTable()->SetCell(row, "p0", ParamTableCell(b0, 1)));
        EXPECT_TRUE(model->GetParamTable()->SetCell(row, "p1", ParamTableCell(b1, 1)));
        if (namesCategory)
            model->UpdateResAndRefCat(estimatesCategory);
        EXPECT_TRUE(model->GetPPCMatrix()->SetCell("p1", "x", new NumericValue(exponent)));
        if (covariance) {
            PCovMatrix* pcov = model->CreatePCovMatrix();
            EXPECT_TRUE(pcov->SetCell("p0", "p0", (*covariance)[0]));
            EXPECT_TRUE(pcov->SetCell("p0", "p1", (*covariance)[1]));
            EXPECT_TRUE(pcov->SetCell("p1", "p1", (*covariance)[2]));
        }
        model->FinishSetup();
        return model;
    }

    ScoreDictVar* makeTarget() const {
        if (categories.empty())
            return new ScoreDictVar("y", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
        auto* target = new ScoreDictVar("y", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
        for (const std::string& category : categories)
            target->DeclareCategory(new StringValue(category), category);
        return target;
    }
};

// x, off, n; std::nullopt leaves the value absent.
struct Case {
    std::optional<double> x = 1.0;
    double off = 0.0;
    double n = 0.0;
};

class GZLRModelTest : public ::testing::Test {
protected:
    MCScore::MCStatus Score(GZLRModel& model, const Case& values, bool predictionOnly = false) {
        model.SetPredictionOnly(predictionOnly);
        record = std::make_unique<BaseCaseRecord>(*model.GetDictionary());
        if (values.x)
            record->SetNumber(1, *values.x);
        record->SetNumber(2, values.off);
        record->SetNumber(3, values.n);
        return model.GetScore(record.get(), result, false);
    }
    LRResult& Numeric() const { return *static_cast<LRResult*>(result); }
    MLRResult& Categorical() const { return *static_cast<MLRResult*>(result); }
    double Prediction() const { return result->GetPrediction()->GetDouble(); }
    std::vector<std::pair<std::string, double>> Pairs() const {
        std::vector<std::pair<std::string, double>> pairs;
        for (const auto& [value, percent] : Categorical().GetAllValuePercent())
            pairs.emplace_back(value->GetString(), percent);
        return pairs;
    }
    void TearDown() override { delete result; }

    std::unique_ptr<BaseCaseRecord> record;
    ScoreResult* result = nullptr;
};

struct NumericRow {
    const char* name;
    Model model;
    Case values;
    double mean;
    double stdErr;
    double lower;
    double upper;
};

double Logistic(double eta) {
    return std::exp(eta) / (1.0 + std::exp(eta));
}

// se of eta for x = 2 under the covariance {0.04, -0.01, 0.09}.
const double kSe2 = std::sqrt(0.04 + 2 * 2 * -0.01 + 4 * 0.09);

TEST_F(GZLRModelTest, ScoresTheMeanItsStandardErrorAndInterval) {
    const std::vector<double> cov = {0.04, -0.01, 0.09};
    const NumericRow rows[] = {
        {"log link with an offset variable: exp(0.5 + 0.25 * 2 + 1.5)",
         {.link = GZLRModel::LinkLog,
          .distribution = GZLRModel::DistPoisson,
          .b0 = 0.5,
          .b1 = 0.25,
          .covariance = cov,
          .offsetVariable = true},
         {.x = 2.0, .off = 1.5},
         std::exp(2.5),
         kSe2,
         std::exp(2.5 - kZ * kSe2),
         std::exp(2.5 + kZ * kSe2)},
        {"offset value",
         {.link = GZLRModel::LinkLog, .b0 = 0.5, .b1 = 0.25, .offsetValue = -1.0},
         {.x = 2.0},
         1.0,
         0.0,
         1.0,
         1.0},
        {"binomial logit with 20 trials at eta = 0",
         {.link = GZLRModel::LinkLogit,
          .distribution = GZLRModel::DistBinomial,
          .b0 = -0.5,
          .b1 = 0.25,
          .covariance = cov,
          .trialsValue = 20},
         {.x = 2.0},
         10.0,
         kSe2,
         20 * Logistic(-kZ * kSe2),
         20 * Logistic(kZ * kSe2)},
        {"binomial with a trials variable truncated to 10",
         {.link = GZLRModel::LinkLogit,
          .distribution = GZLRModel::DistBinomial,
          .b0 = 1.0,
          .trialsVariable = true},
         {.x = 2.0, .n = 10.9},
         10 * Logistic(1.0),
         0.0,
         10 * Logistic(1.0),
         10 * Logistic(1.0)},
        {"trials leave a distribution other than binomial alone",
         {.link = GZLRModel::LinkLogit,
          .distribution = GZLRModel::DistPoisson,
          .b0 = 1.0,
          .trialsValue = 20},
         {.x = 2.0},
         Logistic(1.0),
         0.0,
         Logistic(1.0),
         Logistic(1.0)},
        {"power link with k = -1 orders the bounds",
         {.link = GZLRModel::LinkPower,
          .k = -1.0,
          .b0 = 1.0,
          .b1 = 1.0,
          .covariance = std::vector<double>{0.01, 0.0, 0.0}},
         {.x = 1.0},
         0.5,
         0.1,
         1.0 / (2.0 + kZ * 0.1),
         1.0 / (2.0 - kZ * 0.1)},
        {"log complement orders the bounds",
         {.link = GZLRModel::LinkLogC,
          .b0 = -1.0,
          .covariance = std::vector<double>{0.04, 0.0, 0.0}},
         {.x = 1.0},
         1.0 - std::exp(-1.0),
         0.2,
         1.0 - std::exp(-1.0 + kZ * 0.2),
         1.0 - std::exp(-1.0 - kZ * 0.2)},
        {"a mean beyond the log link is missing",
         {.link = GZLRModel::LinkLog,
          .b0 = 709.5,
          .covariance = std::vector<double>{0.0, 0.0, 0.0}},
         {.x = 1.0},
         kMissing,
         0.0,
         kMissing,
         kMissing},
        {"x = 0 zeroes its design value whatever the exponent",
         {.b0 = 1.0, .b1 = 3.0, .exponent = -2.0, .covariance = cov},
         {.x = 0.0},
         1.0,
         0.2,
         1.0 - kZ * 0.2,
         1.0 + kZ * 0.2},
        {"x = 1 leaves its design value at 1",
         {.b0 = 1.0, .b1 = 3.0, .exponent = 2.5, .covariance = cov},
         {.x = 1.0},
         4.0,
         std::sqrt(0.04 - 0.02 + 0.09),
         4.0 - kZ * std::sqrt(0.11),
         4.0 + kZ * std::sqrt(0.11)},
        {"a zero estimate leaves the variance alone",
         {.b0 = 1.0, .b1 = 0.0, .exponent = 2.0, .covariance = cov},
         {.x = 3.0},
         1.0,
         0.2,
         1.0 - kZ * 0.2,
         1.0 + kZ * 0.2},
        {"the exponent raises x",
         {.b0 = 1.0, .b1 = 0.5, .exponent = 2.0},
         {.x = 3.0},
         5.5,
         0.0,
         5.5,
         5.5},
    };
    for (const NumericRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<GZLRModel> model = row.model.Build();
        // A mean that could not be computed is never a scored case.
        const long expected = row.mean == kMissing ? kNonFiniteResultStatus : 0;
        const MCScore::MCStatus status = Score(*model, row.values);
        EXPECT_EQ(status.IsOK() ? 0 : status.GetErrorCode(), expected);
        ASSERT_EQ(result->GetScoreResultType(), ScoreResult::RT_LR);
        EXPECT_DOUBLE_EQ(Prediction(), row.mean);
        EXPECT_NEAR(Numeric().GetStdDev(), row.stdErr, 1e-15);
        EXPECT_DOUBLE_EQ(Numeric().GetCIBottom(), row.lower);
        EXPECT_DOUBLE_EQ(Numeric().GetCITop(), row.upper);
        delete result;
        result = nullptr;
    }
}

TEST_F(GZLRModelTest, PredictionOnlyLeavesStandardErrorAndIntervalUnset) {
    const std::unique_ptr<GZLRModel> model =
        Model{.link = GZLRModel::LinkLog, .b0 = 1.0, .covariance = std::vector<double>{1, 0, 1}}
            .Build();
    ASSERT_TRUE(Score(*model, {}, true).IsOK());
    EXPECT_DOUBLE_EQ(Prediction(), std::exp(1.0));
    EXPECT_EQ(Numeric().GetStdDev(), -1.0);
    EXPECT_EQ(Numeric().GetCIBottom(), kMissing);
}

TEST_F(GZLRModelTest, AMissingInputGivesAMissingPrediction) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary target" : "numeric target");
        Model blueprint{.link = GZLRModel::LinkLogit, .b0 = 1.0, .b1 = 1.0};
        if (binary) {
            blueprint.categories = {"no", "yes"};
            blueprint.estimatesCategory = "yes";
        }
        const std::unique_ptr<GZLRModel> model = blueprint.Build();
        EXPECT_EQ(Score(*model, {.x = std::nullopt}).GetErrorCode(), 90029);
        if (binary) {
            EXPECT_EQ(result->GetPrediction()->GetString(), "");
        } else {
            EXPECT_EQ(Prediction(), kMissing);
        }
        delete result;
        result = nullptr;
    }
    const std::unique_ptr<GZLRModel> model = Model{}.Build();
    EXPECT_EQ(model->GetScore(nullptr, result, false).GetErrorCode(), 90029);
}

struct BinaryRow {
    const char* name;
    double b0;
    std::string estimatesCategory;
    const char* predicted;
    bool namesCategory;
    // The pairs in the order they were added: response, then reference.
    std::vector<std::pair<std::string, double>> pairs;
};

TEST_F(GZLRModelTest, ReadsATwoCategoryTargetAsAClassification) {
    const BinaryRow rows[] = {
        {"mean 0.5 predicts the response", 0.0, "yes", "yes", true, {{"yes", 0.5}, {"no", 0.5}}},
        {"mean below 0.5 predicts the reference",
         -1.0,
         "yes",
         "no",
         true,
         {{"yes", Logistic(-1.0)}, {"no", 1.0 - Logistic(-1.0)}}},
        {"the estimates' category is the response",
         1.0,
         "no",
         "no",
         true,
         {{"no", Logistic(1.0)}, {"yes", 1.0 - Logistic(1.0)}}},
        {"without a named category the first one is the response",
         1.0,
         "no",
         "no",
         false,
         {{"no", Logistic(1.0)}, {"yes", 1.0 - Logistic(1.0)}}},
    };
    for (const BinaryRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<GZLRModel> model = Model{.link = GZLRModel::LinkLogit,
                                                       .b0 = row.b0,
                                                       .categories = {"no", "yes"},
                                                       .estimatesCategory = row.estimatesCategory,
                                                       .namesCategory = row.namesCategory}
                                                     .Build();
        ASSERT_TRUE(Score(*model, {}).IsOK());
        ASSERT_EQ(result->GetScoreResultType(), ScoreResult::RT_MLR);
        EXPECT_EQ(result->GetPrediction()->GetString(), row.predicted);
        ASSERT_EQ(Pairs().size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(Pairs()[i].first, row.pairs[i].first);
            EXPECT_DOUBLE_EQ(Pairs()[i].second, row.pairs[i].second);
        }
        // A reused result is updated in place.
        ASSERT_TRUE(Score(*model, {.x = 1.0}).IsOK());
        EXPECT_EQ(Pairs().size(), 2u);
        EXPECT_EQ(result->GetPrediction()->GetString(), row.predicted);
        delete result;
        result = nullptr;
    }
}

TEST_F(GZLRModelTest, AMissingMeanOfATwoCategoryTargetIsReportedWithoutProbabilities) {
    const std::unique_ptr<GZLRModel> model = Model{.link = GZLRModel::LinkNegBin,
                                                   .k = 1.0,
                                                   .categories = {"no", "yes"},
                                                   .estimatesCategory = "yes"}
                                                 .Build();
    EXPECT_EQ(Score(*model, {}).GetErrorCode(), 90028);
    EXPECT_EQ(result->GetPrediction()->GetString(), "");
    for (const auto& [category, percent] : Pairs())
        EXPECT_EQ(percent, kMissing) << category;
}

TEST_F(GZLRModelTest, SetupRefusesATargetWithOtherThanTwoCategories) {
    for (const std::vector<std::string>& categories :
         {std::vector<std::string>{"a", "b", "c"}, std::vector<std::string>{"a"}}) {
        GZLRModel model;
        auto* dictionary = new BaseDictionary();
        dictionary->AddVar("y", Model{.categories = categories}.makeTarget());
        model.SetScoreDictionary(dictionary);
        model.SetTargetVar("y");
        EXPECT_FALSE(model.Setup()) << categories.size() << " categories";
    }
}

TEST_F(GZLRModelTest, SettersTakeOnlyTheFirstOffsetAndTrials) {
    const ScoreDictVar var("v", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    GZLRModel offsets;
    EXPECT_FALSE(offsets.SetOffsetVar(nullptr));
    EXPECT_TRUE(offsets.SetOffsetValue(2.0));
    EXPECT_FALSE(offsets.SetOffsetValue(3.0));
    EXPECT_FALSE(offsets.SetOffsetVar(&var));
    EXPECT_EQ(offsets.GetOffsetValue(), 2.0);
    EXPECT_EQ(offsets.GetOffsetVar(), nullptr);

    GZLRModel trials;
    EXPECT_FALSE(trials.SetTrialsValue(0));
    EXPECT_FALSE(trials.SetTrialsValue(-3));
    EXPECT_TRUE(trials.SetTrialsVar(&var));
    EXPECT_FALSE(trials.SetTrialsValue(5));
    EXPECT_FALSE(trials.SetTrialsVar(&var));
    EXPECT_EQ(trials.GetTrialsValue(), -1);
    EXPECT_EQ(trials.GetTrialsVar(), &var);
}

struct DisplayRow {
    const char* name;
    Model model;
    std::vector<std::string> lines;
};

std::vector<std::string> FirstLines(const GZLRModel& model, std::size_t count) {
    std::ostringstream out;
    model.Display(out);
    std::istringstream in(out.str());
    std::vector<std::string> lines;
    for (std::string line; lines.size() < count && std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(GZLRModelTest, DisplaysDistributionLinkAndOffset) {
    const DisplayRow rows[] = {
        {"binomial with trials variable and power link",
         {.link = GZLRModel::LinkPower,
          .k = 0.5,
          .distribution = GZLRModel::DistBinomial,
          .trialsVariable = true},
         {"Begin display of GZLRModel",
          "Distribution: Binomial, events and trials: Trials "
          "variable = n",
          "Link function: Power  Link parameter = 0.5"}},
        {"binomial with trials constant, negative binomial link, offset value",
         {.link = GZLRModel::LinkNegBin,
          .k = 2.0,
          .distribution = GZLRModel::DistBinomial,
          .offsetValue = 1.5,
          .trialsValue = 20},
         {"Begin display of GZLRModel",
          "Distribution: Binomial, events and trials: Trials const = 20",
          "Link function: Negative binomial  Parameter = 2", "Offset value = 1.5"}},
        {"binary binomial target",
         {.link = GZLRModel::LinkProbit,
          .distribution = GZLRModel::DistBinomial,
          .categories = {"no", "yes"},
          .estimatesCategory = "yes"},
         {"Begin display of GZLRModel", "Distribution: Binomial, target is binary",
          "Link function: Probit"}},
        {"binomial without trials runs on into the link line",
         {.link = GZLRModel::LinkLogit, .distribution = GZLRModel::DistBinomial},
         {"Begin display of GZLRModel",
          "Distribution: Binomial, events and trials: Link function: Logit"}},
        {"gamma with an offset variable",
         {.link = GZLRModel::LinkLog, .distribution = GZLRModel::DistGamma, .offsetVariable = true},
         {"Begin display of GZLRModel", "Distribution: Gamma", "Link function: Log",
          "Offset variable = off"}},
    };
    for (const DisplayRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<GZLRModel> model = row.model.Build();
        EXPECT_EQ(FirstLines(*model, row.lines.size()), row.lines);
        std::ostringstream out;
        model->Display(out);
        EXPECT_NE(out.str().find("End display of GZLRModel\n"), std::string::npos);
    }
}

} // namespace
} // namespace MCQuillon_931
