#include "model/RegressionModel.h"

#include "ProbeModel.h"
#include "core_interface/transformations/TransformVar.h"
#include "core_interface/transformations/TransformationDictionary.h"
#include "model/PCovMatrix.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace MCQuillon_931::testing {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

TEST(RegressionModelTest, IndexesFollowFirstRegistrationAndVectorsNameOrder) {
    ProbeModel model;
    EXPECT_TRUE(model.AddParameter("b", "label b"));
    EXPECT_TRUE(model.AddParameter("a", "label a"));
    EXPECT_FALSE(model.AddParameter("b", "another label"));
    EXPECT_TRUE(model.AddPredictor("z"));
    EXPECT_TRUE(model.AddPredictor("y"));
    EXPECT_FALSE(model.AddPredictor("z"));

    EXPECT_EQ(model.GetParameterIndex("b"), 0);
    EXPECT_EQ(model.GetParameterIndex("a"), 1);
    EXPECT_EQ(model.GetParameterIndex("c"), -1);
    EXPECT_EQ(model.GetPredictorIndex("y"), 1);
    EXPECT_EQ(model.GetPredictorIndex("x"), -1);
    EXPECT_EQ(model.GetParameterVector(), (Entries{{"a", 1}, {"b", 0}}));
    EXPECT_EQ(model.GetPredictorVector(), (Entries{{"y", 1}, {"z", 0}}));
    EXPECT_EQ(model.GetParamLabels(), (std::vector<std::string>{"label b", "label a"}));
    EXPECT_TRUE(model.GetCategoryVector().empty());
}

TEST(RegressionModelTest, ANewModelHasItsDocumentedDefaults) {
    ProbeModel model;
    EXPECT_TRUE(model.GetScoreCaseValidationCheck());
    EXPECT_FALSE(model.GetPredictionOnly());
    EXPECT_FALSE(model.NeedDerivedPredictor());
    EXPECT_FALSE(model.GetAllowMissingFactors());
    EXPECT_EQ(model.GetMissingValuePolicy(), ScoreModel::MV_SUBSTITUTE);
    EXPECT_EQ(model.GetDF(), 0.0);
    EXPECT_EQ(model.GetTargetVar(), nullptr);
    EXPECT_EQ(model.GetParamTable(), nullptr);
    EXPECT_EQ(model.GetPCovMatrix(), nullptr);
    EXPECT_EQ(model.GetPPCMatrix(), nullptr);
    EXPECT_TRUE(model.GetNumericPPMatrix().empty());
    EXPECT_EQ(model.GetDummyCategoryName(), "");
}

TEST(RegressionModelTest, SetTargetVarMovesTheTargetRole) {
    ProbeModel model;
    model.SetScoreDictionary(NumericDictionary({"y1", "y2"}));
    const ScoreDictVar* y1 = model.GetDictionary()->GetVar("y1");
    const ScoreDictVar* y2 = model.GetDictionary()->GetVar("y2");

    EXPECT_TRUE(model.SetTargetVar("y1"));
    EXPECT_EQ(model.GetTargetVar(), y1);
    EXPECT_EQ(model.GetVarRole(y1), ScoreModel::ROLE_TARGET);

    EXPECT_TRUE(model.SetTargetVar("y2"));
    EXPECT_EQ(model.GetTargetVar(), y2);
    EXPECT_EQ(model.GetVarRole(y1), ScoreModel::ROLE_NONE);
    EXPECT_EQ(model.GetVarRole(y2), ScoreModel::ROLE_TARGET);

    EXPECT_FALSE(model.SetTargetVar("absent"));
    EXPECT_EQ(model.GetTargetVar(), y2);
    EXPECT_EQ(model.GetVarRole(y2), ScoreModel::ROLE_TARGET);

    EXPECT_TRUE(model.SetTargetVar(y1));
    EXPECT_EQ(model.GetVarRole(y2), ScoreModel::ROLE_NONE);
    EXPECT_EQ(model.GetVarRole(y1), ScoreModel::ROLE_TARGET);
}

TEST(RegressionModelTest, SetTargetVarByNameWithoutDictionaryIsRefused) {
    ProbeModel model;
    EXPECT_FALSE(model.SetTargetVar("y"));
    EXPECT_EQ(model.GetTargetVar(), nullptr);
}

TEST(RegressionModelTest, VarsOfRoleCollectsInputsFromBothDictionaries) {
    ProbeModel model;
    model.SetScoreDictionary(NumericDictionary({"t", "f", "c", "w", "o"}));
    auto* transformations = new TransformationDictionary();
    for (const char* name : {"d2", "d3", "d4", "d9"}) {
        transformations->AddVar(
            name, new TransformVar(name, ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
    }
    model.SetTransformationScoreDictionary(transformations);
    const std::pair<const char*, ScoreModel::VarRole> roles[] = {
        {"t", ScoreModel::ROLE_TARGET},    {"f", ScoreModel::ROLE_FACTOR},
        {"c", ScoreModel::ROLE_COVARIATE}, {"w", ScoreModel::ROLE_TRIALS},
        {"o", ScoreModel::ROLE_OFFSET},    {"d2", ScoreModel::ROLE_PREDICTOR},
        {"d3", ScoreModel::ROLE_FACTOR},   {"d4", ScoreModel::ROLE_COVARIATE},
        {"d9", ScoreModel::ROLE_OFFSET}};
    for (const auto& [name, role] : roles) {
        model.SetVarRole(name, role);
    }

    struct Row {
        ScoreModel::VarRole role;
        std::vector<std::string> names;
    } rows[] = {{ScoreModel::ROLE_PREDICTOR, {"f", "c", "o", "d2", "d3", "d4"}},
                {ScoreModel::ROLE_TARGET, {"t"}},
                {ScoreModel::ROLE_OFFSET, {"o", "d9"}},
                {ScoreModel::ROLE_SUBJECT, {}}};
    for (const Row& row : rows) {
        std::unique_ptr<ScoreDictionary> vars(model.GetVarsOfRole(row.role));
        std::vector<std::string> names;
        for (const ScoreDictVar* var : vars->GetVars()) {
            names.push_back(var->GetName());
            // Copies, not the model's own fields.
            EXPECT_NE(var, model.GetDictionary()->GetVar(var->GetName()));
        }
        EXPECT_EQ(names, row.names) << "role " << row.role;
    }
}

TEST(RegressionModelTest, CreatePCovMatrixMakesOneMatrixOnce) {
    ProbeModel model;
    model.AddParameter("p", "");
    PCovMatrix* first = model.CreatePCovMatrix();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(model.CreatePCovMatrix(), first);
    EXPECT_EQ(model.GetPCovMatrix(), first);
}

TEST(RegressionModelTest, DisplayWithoutTablesSaysSo) {
    ProbeModel model;
    model.SetScoreDictionary(NumericDictionary({"y"}));
    model.SetTargetVar("y");
    model.SetDF(12.5);
    model.AddParameter("b", "");
    model.AddParameter("a", "");
    std::ostringstream out;
    model.Display(out);
    EXPECT_EQ(out.str(), "\nBegin display of RegressionModel.\n"
                         "The target: y\n"
                         "df = 12.5\n"
                         "Target categories :  size = 0\n"
                         "\n"
                         "Parameters :  size = 2\n"
                         "\ta\t1\n"
                         "\tb\t0\n"
                         "\n"
                         "Predictors :  size = 0\n"
                         "\n"
                         "ParamTable not present\n"
                         "PCovMatrix not present\n"
                         "PPCMatrix not present\n"
                         "End display of RegressionModel.\n\n");
}

TEST(RegressionModelTest, DisplayShowsTheCovarianceMatrixSize) {
    ProbeModel model;
    for (const char* name : {"p0", "p1", "p2"}) {
        model.AddParameter(name, "");
    }
    model.Setup();
    model.GetPCovMatrix()->SetCell("p0", "p1", 0.5);
    std::ostringstream out;
    model.Display(out);
    EXPECT_NE(
        out.str().find("PCovMatrix :  size = 3 by 3\n\t0\t0.5\t0\n\t0.5\t0\t0\n\t0\t0\t0\n\n"),
        std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Begin display of ParamTable object."), std::string::npos);
    EXPECT_NE(out.str().find("Begin display of PPCMatrix object."), std::string::npos);
}

} // namespace
} // namespace MCQuillon_931::testing
