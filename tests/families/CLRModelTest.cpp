#include "families/CLRModel.h"

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/transformations/FieldRefExpression.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "core_interface/transformations/TransformVar.h"
#include "core_interface/transformations/TransformationDictionary.h"
#include "families/CLRResult.h"
#include "families/LRResult.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace MCQuillon_931 {
namespace {

const double kMissing = NumericValue::GetSysmisValue();
constexpr long kMissingValueStatus = 90029;

// y (first category "case"), covariate x and numeric factor f with levels
// 1 and 2; parameter "px" is x, "pf" is f = 2.
struct ConditionalModel {
    std::vector<std::string> targetCategories = {"case", "control"};
    std::vector<std::string> parameters = {"px", "pf"};
    std::vector<std::string> predictors = {"f", "x"};
    double betaX = 0.0;
    double betaF = 0.0;
    ScoreModel::MVPolicy policy = ScoreModel::MV_MISSING_PREDICTION;

    std::unique_ptr<CLRModel> Build() const {
        auto model = std::make_unique<CLRModel>();
        auto* dictionary = new BaseDictionary();
        auto* target = new ScoreDictVar("y", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
        for (const std::string& category : targetCategories) {
            target->DeclareCategory(new StringValue(category), category);
        }
        dictionary->AddVar("y", target);
        dictionary->AddVar(
            "x", new ScoreDictVar("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
        dictionary->AddVar(
            "f", new ScoreDictVar("f", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_NOMINAL));
        model->SetScoreDictionary(dictionary);
        model->SetTargetVar("y");
        for (const std::string& name : parameters) {
            model->AddParameter(name, name);
        }
        for (const std::string& name : predictors) {
            model->AddPredictor(name);
        }
        model->SetVarRole("x", ScoreModel::ROLE_COVARIATE);
        model->SetVarRole("f", ScoreModel::ROLE_FACTOR);
        if (policy != ScoreModel::MV_MISSING_PREDICTION) {
            model->SetMissingValuePolicy(policy);
        }
        if (!model->Setup()) {
            return nullptr;
        }
        model->GetParamTable()->SetCell("case", "px", ParamTableCell(betaX, 1));
        model->GetParamTable()->SetCell("case", "pf", ParamTableCell(betaF, 1));
        model->GetPPCMatrix()->SetCell("px", "x", new NumericValue(1.0));
        model->GetPPCMatrix()->SetCell("pf", "f", new NumericValue(2.0));
        model->FinishSetup();
        return model;
    }
};

class CLRModelTest : public ::testing::Test {
protected:
    MCScore::MCStatus Score(CLRModel& model, std::optional<double> x, std::optional<double> f) {
        record = std::make_unique<BaseCaseRecord>(*model.GetDictionary(), true);
        if (x.has_value()) {
            record->SetNumber(1, *x);
        }
        if (f.has_value()) {
            record->SetNumber(2, *f);
        }
        return model.GetScore(record.get(), result, false);
    }
    double Prediction() const { return result->GetPrediction()->GetDouble(); }
    void TearDown() override { delete result; }

    std::unique_ptr<BaseCaseRecord> record;
    ScoreResult* result = nullptr;
};

TEST_F(CLRModelTest, PredictionIsTheLogisticOfTheFirstCategorysLinearPredictor) {
    struct Row {
        double betaX, betaF, x, f, expected;
    };
    const std::vector<Row> rows = {
        {0.5, 1.0, 0.0, 1.0, 0.5},
        {0.5, 1.0, 2.0, 2.0, 0.8807970779778824},
        {0.5, 1.0, -4.0, 2.0, 0.2689414213699951},
        {400.0, 0.0, 2.0, 1.0, 1.0},  // lin 800 is shifted to 0
        {-400.0, 0.0, 2.0, 1.0, 0.0}, // lin -800 underflows to exactly 0
        {0.0, 3.0, 5.0, 2.0, 0.9525741268224334},
    };
    for (const Row& row : rows) {
        ConditionalModel blueprint;
        blueprint.betaX = row.betaX;
        blueprint.betaF = row.betaF;
        auto model = blueprint.Build();
        ASSERT_NE(model, nullptr);
        const MCScore::MCStatus status = Score(*model, row.x, row.f);
        EXPECT_TRUE(status.IsOK());
        ASSERT_EQ(result->GetScoreResultType(), ScoreResult::RT_CLR);
        EXPECT_DOUBLE_EQ(Prediction(), row.expected) << "x=" << row.x << " f=" << row.f;
    }
}

TEST_F(CLRModelTest, SetupRegistersTheFirstCategoryAndThePlaceholder) {
    auto model = ConditionalModel{{"b", "a", "c"}}.Build();
    ASSERT_NE(model, nullptr);
    const std::vector<std::pair<std::string, int>> expected = {{"CLRdummy", 1}, {"b", 0}};
    EXPECT_EQ(model->GetCategoryVector(), expected);
    EXPECT_EQ(model->GetModelType(), ScoreModel::MT_CLR);
    EXPECT_EQ(model->GetMissingValuePolicy(), ScoreModel::MV_MISSING_PREDICTION);
}

TEST_F(CLRModelTest, SetupRefusesWhatCannotBeScored) {
    struct Row {
        const char* what;
        ConditionalModel blueprint;
    };
    ConditionalModel empty;
    empty.targetCategories = {};
    ConditionalModel placeholder;
    placeholder.targetCategories = {"CLRdummy", "x"};
    ConditionalModel noParameters;
    noParameters.parameters = {};
    ConditionalModel noPredictors;
    noPredictors.predictors = {};
    ConditionalModel unknownPredictor;
    unknownPredictor.predictors = {"x", "nowhere"};
    for (const Row& row : std::vector<Row>{{"empty category set", empty},
                                           {"first category is the placeholder", placeholder},
                                           {"no parameters", noParameters},
                                           {"no predictors", noPredictors},
                                           {"predictor in no dictionary", unknownPredictor}}) {
        auto model = row.blueprint.Build();
        EXPECT_EQ(model, nullptr) << row.what;
    }
}

TEST_F(CLRModelTest, MissingPredictorsFollowThePolicy) {
    struct Row {
        ScoreModel::MVPolicy policy;
        bool statusOK;
        bool predictionMissing;
    };
    const std::vector<Row> rows = {
        {ScoreModel::MV_SUBSTITUTE, false, true}, // no statistics: nothing substitutes
        {ScoreModel::MV_MISSING_PREDICTION, false, true},
        {ScoreModel::MV_STATUS_ONLY, true, false},
        {ScoreModel::MV_IGNORE, true, false},
    };
    for (const Row& row : rows) {
        ConditionalModel blueprint;
        blueprint.betaX = 1.0;
        blueprint.policy = row.policy;
        auto model = blueprint.Build();
        ASSERT_NE(model, nullptr);
        const MCScore::MCStatus status = Score(*model, std::nullopt, 1.0);
        EXPECT_EQ(status.IsOK(), row.statusOK) << row.policy;
        if (!row.statusOK) {
            EXPECT_EQ(status.GetErrorCode(), kMissingValueStatus);
            EXPECT_FALSE(status.HasDiscreteDatum());
        }
        ASSERT_NE(result, nullptr);
        if (row.predictionMissing) {
            ASSERT_NE(result->GetPrediction(), nullptr);
            EXPECT_EQ(Prediction(), kMissing) << row.policy;
        }
        delete result;
        result = nullptr;
    }
}

TEST_F(CLRModelTest, ANullRecordGivesMissingStatusAndLeavesTheResultAlone) {
    ConditionalModel blueprint;
    blueprint.betaX = 1.0;
    auto model = blueprint.Build();
    ASSERT_NE(model, nullptr);
    const MCScore::MCStatus status = model->GetScore(nullptr, result, false);
    EXPECT_EQ(status.GetErrorCode(), kMissingValueStatus);
    EXPECT_EQ(result, nullptr);
}

TEST_F(CLRModelTest, AReusedResultIsUpdatedInPlaceAndAnotherTypeReplaced) {
    ConditionalModel blueprint;
    blueprint.betaX = 2.0;
    auto model = blueprint.Build();
    ASSERT_NE(model, nullptr);
    result = new LRResult(nullptr);
    ASSERT_TRUE(Score(*model, 0.0, 1.0).IsOK());
    ASSERT_EQ(result->GetScoreResultType(), ScoreResult::RT_CLR);
    const ScoreValue* first = result->GetPrediction();
    ASSERT_TRUE(Score(*model, 1.0, 1.0).IsOK());
    EXPECT_EQ(result->GetPrediction(), first);
    EXPECT_DOUBLE_EQ(Prediction(), 0.8807970779778824);
}

// A derived covariate d, a copy of the field x: computed into the derived
// record, or carried by the case record itself.
TEST_F(CLRModelTest, ADerivedPredictorIsScoredOnItsDerivedValue) {
    struct Row {
        const char* name;
        bool derivedInRecord;
        double expected;
    } rows[] = {
        {"computed from x = 1", false, 0.8807970779778824},
        {"carried as 0", true, 0.5},
    };
    for (const Row& row : rows) {
        CLRModel model;
        auto* dictionary = new BaseDictionary();
        auto* target = new ScoreDictVar("y", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
        target->DeclareCategory(new StringValue("case"), "case");
        dictionary->AddVar("y", target);
        dictionary->AddVar(
            "x", new ScoreDictVar("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
        model.SetScoreDictionary(dictionary);
        model.SetTargetVar("y");
        auto* transformations = new TransformationDictionary();
        auto* d = new TransformVar("d", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
        d->SetExpression(std::make_unique<FieldRefExpression>(dictionary->GetVar("x"), nullptr));
        transformations->AddVar("d", d);
        transformations->SetUpDerivedCaseRecord();
        model.SetTransformationScoreDictionary(transformations);
        model.AddParameter("pd", "pd");
        model.AddPredictor("d");
        model.SetVarRole("d", ScoreModel::ROLE_COVARIATE);
        // As the reader marks a predictor found among the derived fields.
        model.SetNeedDerivedPredictor(true);
        ASSERT_TRUE(model.Setup());
        model.GetParamTable()->SetCell("case", "pd", ParamTableCell(2.0, 1));
        model.GetPPCMatrix()->SetCell("pd", "d", new NumericValue(1.0));
        model.FinishSetup();

        BaseCaseRecord caseRecord(std::vector<std::string>{"x", "d"});
        caseRecord.SetNumber(0, 1.0);
        if (row.derivedInRecord) {
            caseRecord.SetNumber(1, 0.0);
        }
        ASSERT_TRUE(model.GetScore(&caseRecord, result, row.derivedInRecord).IsOK()) << row.name;
        EXPECT_DOUBLE_EQ(Prediction(), row.expected) << row.name;
        delete result;
        result = nullptr;
    }
}

TEST_F(CLRModelTest, DisplayWrapsTheRegressionModelDump) {
    ConditionalModel blueprint;
    blueprint.betaX = 1.0;
    auto model = blueprint.Build();
    ASSERT_NE(model, nullptr);
    std::ostringstream base;
    model->RegressionModel::Display(base);
    std::ostringstream out;
    model->Display(out);
    EXPECT_EQ(out.str(), "Begin display of CLRModel\n" + base.str() + "End display of CLRModel\n");
}

} // namespace
} // namespace MCQuillon_931
