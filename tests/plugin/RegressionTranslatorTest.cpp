#include "plugin/RegressionTranslator.h"

#include "core_interface/models/ScoreVersionInfo.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/records/ScoreClsResult.h"
#include "core_interface/records/ScoreRegResult.h"
#include "model/PCovMatrix.h"
#include "model/ParamTable.h"
#include "model/RegressionModel.h"
#include "tests/plugin/ReaderTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace reader_test;
using ::testing::ElementsAreArray;

namespace {

using MCQuillon_931::RegressionModel;

std::string KarstDocument(const Edits& edits = {}) {
    return Edited(Fixture("regression_translator.xml"), edits);
}

// The fixture turned into a linear regression of "other", whose factor is
// the numeric "count" (a linear regression takes each predictor's number).
const Edits kLinear = {
    {"target-variable-name=\"y\" model-type=\"multinomial-logistic\"",
     "target-variable-name=\"other\" model-type=\"regression\""},
    {"<variable name=\"other\" measurement-level=\"CONTINUOUS\" storage-type=\"NUMERIC\"/>",
     "<variable name=\"other\" measurement-level=\"CONTINUOUS\" storage-type=\"NUMERIC\"/>"
     "<variable name=\"count\" measurement-level=\"NOMINAL\" storage-type=\"NUMERIC\"/>"},
    {"<predictor name=\"colour\"/>", "<predictor name=\"count\"/>"},
    {"predictor-name=\"colour\" value=\"red\"", "predictor-name=\"count\" value=\"1\""}};

Edits LinearWith(const Edits& more) {
    Edits edits = kLinear;
    edits.insert(edits.end(), more.begin(), more.end());
    return edits;
}

// The fixture turned into a conditional logistic model without intercept.
const Edits kConditional = {
    {"model-type=\"multinomial-logistic\"", "model-type=\"conditional-logistic\""},
    {"<parameter name=\"(Constant)\"/>", ""},
    {"target-category=\"1.0\" parameter-name=\"(Constant)\"",
     "target-category=\"3\" parameter-name=\"p1\""}};

const RegressionModel& Regression(const ParseOutcome& outcome) {
    return dynamic_cast<const RegressionModel&>(*outcome.model);
}

ParseOutcome ParsedOrFail(const std::string& text) {
    ParseOutcome outcome = Parse(text);
    EXPECT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    return outcome;
}

} // namespace

TEST(RegressionTranslatorTest, ModelTypeChoosesTheModelClass) {
    const std::pair<const char*, ScoreModel::ModelType> rows[] = {
        {"multinomial-logistic", ScoreModel::MT_MLR},
        {"conditional-logistic", ScoreModel::MT_CLR},
        {"regression", ScoreModel::MT_LR},
    };
    for (const auto& [modelType, expected] : rows) {
        SCOPED_TRACE(modelType);
        Edits edits = {{"model-type=\"multinomial-logistic\"",
                        std::string("model-type=\"") + modelType + "\""},
                       {"<parameter name=\"(Constant)\"/>", ""}};
        if (expected == ScoreModel::MT_LR)
            edits.insert(edits.end(), kLinear.begin() + 1, kLinear.end());
        const ParseOutcome outcome = ParsedOrFail(KarstDocument(edits));
        ASSERT_NE(outcome.model, nullptr);
        EXPECT_EQ(outcome.model->GetModelType(), expected);
        ASSERT_NE(outcome.model->GetVersionInfo(), nullptr);
        EXPECT_EQ(outcome.model->GetVersionInfo()->GetVersionString(), "2.1");
        EXPECT_EQ(Regression(outcome).GetDF(), 4.0);
    }
}

TEST(RegressionTranslatorTest, ParametersGetOneSpaceLabelsAndTheConstantGoesLast) {
    const std::vector<std::pair<std::string, int>> withConstant = {
        {"(Constant)", 2}, {"p1", 0}, {"p2", 1}};
    const std::vector<std::pair<std::string, int>> withoutConstant = {{"p1", 0}, {"p2", 1}};
    struct Row {
        const char* name;
        Edits edits;
        std::vector<std::pair<std::string, int>> parameters;
    } rows[] = {
        {"multinomial", {}, withConstant},
        {"linear with a constant", kLinear, withConstant},
        {"linear without a constant",
         LinearWith({{"<parameter name=\"(Constant)\"/>", ""},
                     {"parameter-name=\"(Constant)\"", "parameter-name=\"p1\""}}),
         withoutConstant},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = ParsedOrFail(KarstDocument(row.edits));
        ASSERT_NE(outcome.model, nullptr);
        const RegressionModel& model = Regression(outcome);
        EXPECT_EQ(model.GetParameterVector(), row.parameters);
        EXPECT_THAT(model.GetParamLabels(),
                    ElementsAreArray(std::vector<std::string>(row.parameters.size(), " ")));
    }
}

TEST(RegressionTranslatorTest, NumericTargetCategoriesAreStoredInOneSpelling) {
    const ParseOutcome outcome = ParsedOrFail(KarstDocument());
    ASSERT_NE(outcome.model, nullptr);
    const MCQuillon_931::ParamTable& table = *Regression(outcome).GetParamTable();
    ASSERT_NE(table.GetCell("1", "p1"), nullptr);
    EXPECT_EQ(table.GetCell("1", "p1")->GetBeta(), 1.5);
    EXPECT_EQ(table.GetCell("1", "p1")->GetDf(), 1);
    ASSERT_NE(table.GetCell("2", "p2"), nullptr);
    EXPECT_EQ(table.GetCell("2", "p2")->GetBeta(), -0.25);
    EXPECT_EQ(table.GetCell("2", "p2")->GetDf(), 0);
}

TEST(RegressionTranslatorTest, CovarianceIsReadForLinearRegressionsOnlyInBothOrders) {
    const ParseOutcome linear = ParsedOrFail(KarstDocument(kLinear));
    ASSERT_NE(linear.model, nullptr);
    const MCQuillon_931::PCovMatrix* covariance = Regression(linear).GetPCovMatrix();
    ASSERT_NE(covariance, nullptr);
    const RegressionModel& model = Regression(linear);
    const int p1 = model.GetParameterIndex("p1");
    const int p2 = model.GetParameterIndex("p2");
    EXPECT_EQ(covariance->GetCell(p1, p2), 0.3);
    EXPECT_EQ(covariance->GetCell(p2, p1), 0.3);

    const ParseOutcome multinomial = ParsedOrFail(KarstDocument());
    ASSERT_NE(multinomial.model, nullptr);
    const MCQuillon_931::PCovMatrix* ignored = Regression(multinomial).GetPCovMatrix();
    if (ignored != nullptr) {
        EXPECT_EQ(ignored->GetCell(p1, p2), 0.0);
    }
}

TEST(RegressionTranslatorTest, ReadModelsScoreCases) {
    // Multinomial, colour red and age 2: lin(1) = 0.5 + 1.5, lin(2) = -0.5,
    // lin(3) = 0.
    {
        const ParseOutcome outcome = ParsedOrFail(KarstDocument());
        ASSERT_NE(outcome.model, nullptr);
        BaseCaseRecord record(*outcome.model->GetDictionary());
        record.SetString(record.GetIndex("colour"), "red");
        record.SetNumber(record.GetIndex("age"), 2.0);
        ScoreResult* raw = nullptr;
        const MCScore::MCStatus status = outcome.model->GetScore(&record, raw, false);
        std::unique_ptr<ScoreResult> result(raw);
        ASSERT_TRUE(status.IsOK()) << status.GetErrorCode() << " " << status.GetDiscreteDatum();
        const auto& classes = dynamic_cast<const ScoreClsResult&>(*result);
        const double sum = std::exp(2.0) + std::exp(-0.5) + 1.0;
        EXPECT_EQ(result->GetPrediction()->GetString(), "1");
        EXPECT_NEAR(classes.GetPercent(result->GetPrediction()), std::exp(2.0) / sum, 1e-15);
        EXPECT_NEAR(classes.GetAllValuePercent().back().second, 1.0 / sum, 1e-15);
    }
    // Conditional logistic, first category "1", colour red: lin = 1.5.
    {
        const ParseOutcome outcome = ParsedOrFail(KarstDocument(kConditional));
        ASSERT_NE(outcome.model, nullptr);
        BaseCaseRecord record(*outcome.model->GetDictionary());
        record.SetString(record.GetIndex("colour"), "red");
        record.SetNumber(record.GetIndex("age"), 2.0);
        ScoreResult* raw = nullptr;
        ASSERT_TRUE(outcome.model->GetScore(&record, raw, false).IsOK());
        std::unique_ptr<ScoreResult> result(raw);
        EXPECT_DOUBLE_EQ(result->GetPrediction()->GetDouble(), 1.0 / (1.0 + std::exp(-1.5)));
    }
}

// y = 2a + 3b + 10 with the variance of pa only; without "(Constant)" the
// model has no intercept.
TEST(RegressionTranslatorTest, LinearRegressionsScoreWithOrWithoutTheConstant) {
    const std::pair<Edits, double> rows[] = {
        {{}, 15.0},
        {{{"<parameter name=\"(Constant)\"/>", ""}}, 5.0},
    };
    for (const auto& [edits, expected] : rows) {
        const ParseOutcome outcome =
            ParsedOrFail(Edited(Fixture("regression_translator_linear.xml"), edits));
        ASSERT_NE(outcome.model, nullptr);
        BaseCaseRecord record(*outcome.model->GetDictionary());
        record.SetNumber(record.GetIndex("a"), 1.0);
        record.SetNumber(record.GetIndex("b"), 1.0);
        ScoreResult* raw = nullptr;
        ASSERT_TRUE(outcome.model->GetScore(&record, raw, false).IsOK());
        std::unique_ptr<ScoreResult> result(raw);
        EXPECT_EQ(result->GetPrediction()->GetDouble(), expected);
        EXPECT_DOUBLE_EQ(dynamic_cast<const ScoreRegResult&>(*result).GetStdDev(), 0.1);
    }
}

TEST(RegressionTranslatorTest, RefusesDocumentsWithTheirErrorCode) {
    struct Row {
        const char* name;
        Edits edits;
        long code;
        std::vector<std::string> parameters;
    } rows[] = {
        {"general-linear model type",
         {{"model-type=\"multinomial-logistic\"", "model-type=\"general-linear\""}},
         260153,
         {"general-linear", "model-type", "regression-model"}},
        {"log-linear model type",
         {{"model-type=\"multinomial-logistic\"", "model-type=\"log-linear\""}},
         260153,
         {"log-linear", "model-type", "regression-model"}},
        {"no model type",
         {{"model-type=\"multinomial-logistic\"", ""}},
         260153,
         {"", "model-type", "regression-model"}},
        {"unknown target",
         {{"target-variable-name=\"y\"", "target-variable-name=\"z\""}},
         260124,
         {"z", "dictionary"}},
        {"unknown factor",
         {{"<predictor name=\"colour\"/>", "<predictor name=\"shade\"/>"}},
         260124,
         {"shade", "dictionary"}},
        {"multinomial target without categories",
         {{"target-variable-name=\"y\"", "target-variable-name=\"age\""}},
         260126,
         {"age"}},
        {"foreign element in the parameter list",
         {{"<parameter name=\"p1\"/>", "<param name=\"p1\"/>"}},
         260153,
         {"param", "parameter", "parameter-list"}},
        {"foreign element in the covariate list",
         {{"<predictor name=\"age\"/>", "<covariate name=\"age\"/>"}},
         260153,
         {"covariate", "predictor", "covariate-list"}},
        {"foreign element in the estimates",
         {{"<p-cell target-category=\"2.00\"", "<cell target-category=\"2.00\""}},
         260153,
         {"cell", "p-cell", "p-table"}},
        {"foreign element in the PP matrix",
         {{"<pp-cell parameter-name=\"p2\"", "<cell parameter-name=\"p2\""}},
         260153,
         {"cell", "pp-cell", "pp-matrix"}},
        {"PP value of a variable that is no predictor",
         {{"predictor-name=\"age\"", "predictor-name=\"other\""}},
         260155,
         {"other"}},
        {"PP value of a variable outside the dictionary",
         {{"predictor-name=\"age\"", "predictor-name=\"nowhere\""}},
         260155,
         {"nowhere"}},
        {"foreign element in a linear covariance matrix",
         LinearWith({{"<pcov-cell ", "<cell "}}),
         260178,
         {"cell", "pcov-cell", "pcov-matrix"}},
        {"conditional logistic model that cannot be set up",
         {kConditional[0],
          kConditional[1],
          kConditional[2],
          {"<factor-list>", "<!--"},
          {"</covariate-list>", "-->"}},
         260304,
         {}},
        {"linear regression with a string factor",
         {kLinear[0]},
         260312,
         {"regression", "colour",
          "its values are text, and a linear regression takes the number "
          "of each predictor"}},
        {"linear regression with a string covariate",
         LinearWith({{"<predictor name=\"age\"/>", "<predictor name=\"colour\"/>"},
                     {"<predictor name=\"count\"/>", "<predictor name=\"age\"/>"}}),
         260312,
         {"regression", "colour",
          "its values are text, and a linear regression takes the number "
          "of each predictor"}},
        {"no dictionary", {{"<dictionary>", "<!--"}, {"</dictionary>", "-->"}}, 260402, {}},
        {"no regression model",
         {{"<regression-model ", "<discriminant-model "},
          {"</regression-model>", "</discriminant-model>"}},
         260402,
         {}},
        {"estimate without a beta", {{"beta=\"-0.25\"", ""}}, 260403, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = Parse(KarstDocument(row.edits));
        ASSERT_TRUE(outcome.refusal.has_value());
        EXPECT_EQ(outcome.model, nullptr);
        EXPECT_EQ(outcome.refusal->code, row.code) << outcome.refusal->message;
        if (!row.parameters.empty()) {
            ExpectParameters(*outcome.refusal, row.parameters);
        }
    }
}

TEST(RegressionTranslatorTest, TracesEnterModelTypeAndExit) {
    constexpr const char* kEnter = "Enter:MCQuillon_931::RegressionTranslator::ParseFromTree";
    constexpr const char* kExit = "Exit:MCQuillon_931::RegressionTranslator::ParseFromTree";
    TraceCapture trace;
    MCQuillon_931::RegressionTranslator translator;
    const ParseOutcome outcome = Parse(KarstDocument(kConditional), translator);
    ASSERT_NE(outcome.model, nullptr);
    EXPECT_THAT(trace.Lines(), ElementsAreArray({kEnter, "The Model Type is 1.", kExit}));
}

// Thousands of parameters and covariates with two PP cells would claim a
// dense numeric PP matrix of every pair of them.
TEST(RegressionTranslatorTest, RefusesADesignTableFarLargerThanItsCells) {
    std::string variables, parameters, covariates;
    for (int i = 0; i < 8200; ++i) {
        const std::string n = std::to_string(i);
        variables += "<variable name=\"v" + n +
                     "\" measurement-level=\"CONTINUOUS\" storage-type=\"NUMERIC\"/>";
        parameters += "<parameter name=\"q" + n + "\"/>";
        covariates += "<predictor name=\"v" + n + "\"/>";
    }
    const ParseOutcome outcome = Parse(
        KarstDocument({{"</dictionary>", variables + "</dictionary>"},
                       {"<parameter name=\"p2\"/>", "<parameter name=\"p2\"/>" + parameters},
                       {"<predictor name=\"age\"/>", "<predictor name=\"age\"/>" + covariates}}));
    ASSERT_TRUE(outcome.refusal.has_value());
    EXPECT_EQ(outcome.model, nullptr);
    EXPECT_EQ(outcome.refusal->code, 260320) << outcome.refusal->message;
    // 8,203 parameters by 8,202 predictors for 2 cells.
    ExpectParameters(*outcome.refusal, {"pp-matrix", "67281006", "2", "67108864"});
}
