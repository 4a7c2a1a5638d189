// FinishSetup() and the binding of case positions on the first case.

#include "ProbeModel.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/dictionary/VarStats.h"
#include "model/ParamTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace MCQuillon_931::testing {
namespace {

// The system-missing value marks an empty cell when a test fills the numeric PP matrix.
const double kMissing = NumericValue::GetSysmisValue();

// Returns a raw new object. The test below passes it to SetVarStats and does not delete it itself.
VarStats* StatsWithReplacement(double replacement) {
    auto* stats = new VarStats();
    const NumericValue value(replacement);
    stats->SetMissingReplacement(&value);
    return stats;
}

// Each category gets one row of estimates with a column per parameter, in the order they were
// added. A cell never set in the table reads as 0, so c0 with only p1 = 2 becomes {0, 2}, and c1
// with only p0 = 3 becomes {3, 0}.
TEST(ModelSetupTest, EstimatesAreCopiedPerCategory) {
    ProbeModel model;
    model.SetCategories({"c0", "c1"});
    model.AddParameter("p0", "");
    model.AddParameter("p1", "");
    model.Setup();
    ParamTable& table = *model.GetParamTable();
    table.SetCell("c0", "p1", ParamTableCell(2.0, 0));
    table.SetCell("c1", "p0", ParamTableCell(3.0, 0));
    EXPECT_TRUE(model.FinishSetup());
    // The flat list equals the row of the first category, c0.
    EXPECT_EQ(model.Estimates(), (std::vector<double>{0.0, 2.0}));
    EXPECT_EQ(model.EstimatesByCategory(),
              (std::vector<std::vector<double>>{{0.0, 2.0}, {3.0, 0.0}}));
}

// Setup() is not called here, yet FinishSetup() must still succeed and leave one zero for the
// single parameter.
TEST(ModelSetupTest, WithoutParamTableTheEstimatesAreZero) {
    ProbeModel model;
    model.AddParameter("p0", "");
    EXPECT_TRUE(model.FinishSetup());
    EXPECT_EQ(model.Estimates(), (std::vector<double>{0.0}));
}

// Under MV_SUBSTITUTE a covariate takes its replacement value and a factor takes infinity if
// missing factors are allowed. A factor that is not allowed missing gets nothing even with a
// replacement of 5. When the predictor has no substitute, the list ends empty and the policy drops
// to MV_MISSING_PREDICTION. Another policy is kept and builds no list.
TEST(ModelSetupTest, SubstitutesAndThePolicyTheyLeave) {
    struct Row {
        const char* name;
        ScoreModel::VarRole role;
        bool replacement; // a replacement value of 5
        bool allowMissingFactors;
        ScoreModel::MVPolicy policy;
        std::vector<double> substitutes;
        ScoreModel::MVPolicy policyAfter;
    } rows[] = {
        {"covariate with replacement",
         ScoreModel::ROLE_COVARIATE,
         true,
         false,
         ScoreModel::MV_SUBSTITUTE,
         {5.0},
         ScoreModel::MV_SUBSTITUTE},
        {"covariate without replacement",
         ScoreModel::ROLE_COVARIATE,
         false,
         false,
         ScoreModel::MV_SUBSTITUTE,
         {},
         ScoreModel::MV_MISSING_PREDICTION},
        {"factor allowed missing",
         ScoreModel::ROLE_FACTOR,
         false,
         true,
         ScoreModel::MV_SUBSTITUTE,
         {NumericValue::GetInfinity()},
         ScoreModel::MV_SUBSTITUTE},
        {"factor not allowed missing",
         ScoreModel::ROLE_FACTOR,
         true,
         false,
         ScoreModel::MV_SUBSTITUTE,
         {},
         ScoreModel::MV_MISSING_PREDICTION},
        {"plain input",
         ScoreModel::ROLE_PREDICTOR,
         true,
         true,
         ScoreModel::MV_SUBSTITUTE,
         {},
         ScoreModel::MV_MISSING_PREDICTION},
        {"other policy",
         ScoreModel::ROLE_COVARIATE,
         true,
         false,
         ScoreModel::MV_STATUS_ONLY,
         {},
         ScoreModel::MV_STATUS_ONLY},
    };
    for (const Row& row : rows) {
        // FinishSetup() can change the policy, so each row needs a model of its own.
        ProbeModel model;
        model.SetScoreDictionary(NumericDictionary({"x"}));
        if (row.replacement) {
            model.GetDictionary()->GetVar("x")->SetVarStats(StatsWithReplacement(5.0));
        }
        model.SetVarRole("x", row.role);
        model.SetAllowMissingFactors(row.allowMissingFactors);
        model.SetMissingValuePolicy(row.policy);
        model.AddPredictor("x");
        model.Setup();
        model.FinishSetup();
        EXPECT_EQ(model.Substitutes(), row.substitutes) << row.name;
        EXPECT_EQ(model.GetMissingValuePolicy(), row.policyAfter) << row.name;
    }
}

// The test sets no policy, so it also relies on the one a new model starts with.
TEST(ModelSetupTest, NoPredictorsTurnSubstitutionIntoMissingPrediction) {
    ProbeModel model;
    model.FinishSetup();
    EXPECT_EQ(model.GetMissingValuePolicy(), ScoreModel::MV_MISSING_PREDICTION);
}

TEST(ModelSetupTest, PredictorListsHoldTheCellsThatMatter) {
    ProbeModel model;
    model.SetScoreDictionary(NumericDictionary({"x0", "x1", "x2"}));
    for (const char* name : {"x0", "x1", "x2"}) {
        model.AddPredictor(name);
    }
    for (const char* name : {"p0", "p1", "p2"}) {
        model.AddParameter(name, "");
    }
    model.Setup();
    // Rows are parameters and columns are predictors. Only a missing cell is left out: the 0.0 in
    // the second row still counts, which gives {0, 2}, while the all-missing first row gives an
    // empty list.
    model.GetNumericPPMatrix() = {
        {kMissing, kMissing, kMissing}, {2.0, kMissing, 0.0}, {kMissing, 1.0, 3.0}};
    model.FinishSetup();
    EXPECT_EQ(model.PredictorLists(), (std::vector<std::vector<int>>{{}, {0, 2}, {1, 2}}));
}

TEST(ModelSetupTest, MissingRolesAreTakenFromTheModel) {
    ProbeModel model;
    model.SetScoreDictionary(NumericDictionary({"x"}));
    model.SetVarRole("x", ScoreModel::ROLE_COVARIATE);
    model.AddPredictor("x");
    model.Setup();
    // The roles are already there after Setup(), without FinishSetup().
    EXPECT_EQ(model.PredictorRoles(), (std::vector<int>{ScoreModel::ROLE_COVARIATE}));
}

TEST(ModelSetupTest, TheFirstIndexedCaseBindsThePositions) {
    ProbeModel model;
    model.SetScoreDictionary(NumericDictionary({"a", "b", "unused"}));
    model.AddPredictor("b");
    model.AddPredictor("a");
    model.Setup();
    model.FinishSetup();
    // Set after FinishSetup(), which may itself replace the policy.
    model.SetMissingValuePolicy(ScoreModel::MV_IGNORE);

    // The false makes a record without an index, so scoring it must leave the positions unbound,
    // although it names both fields.
    BaseCaseRecord unindexed(std::vector<std::string>{"a", "b"}, false);
    ScoreResult* result = nullptr;
    model.GetScore(&unindexed, result, false);
    EXPECT_TRUE(model.CasePositions().empty());

    BaseCaseRecord record(std::vector<std::string>{"x", "a", "b"});
    model.GetScore(&record, result, false);
    // Positions follow the order of the predictors, b before a: in {x, a, b}, b is at 2 and a at
    // 1.
    EXPECT_EQ(model.CasePositions(), (std::vector<int>{2, 1}));
    EXPECT_EQ(model.GetDictionary()->GetVar("unused")->GetCaseIndex(), -1);
    EXPECT_TRUE(model.DerivedPositions().empty());

    // Bound once: a later record of another layout does not rebind.
    BaseCaseRecord other(std::vector<std::string>{"b", "a"});
    model.GetScore(&other, result, false);
    // Binding again to {b, a} would have given {0, 1}.
    EXPECT_EQ(model.CasePositions(), (std::vector<int>{2, 1}));
    delete result;
}

} // namespace
} // namespace MCQuillon_931::testing
