/*
 * Checks the state that BaseModel keeps on behalf of the model classes: dictionaries, version,
 * variable roles and a few settings. As the class leaves functions open, a small subclass fills
 * them with fixed answers and the tests work on that. Dictionaries and versions are handed over as
 * raw pointers and belong to the model unless the caller says otherwise, so the tests allocate
 * them and never delete them. Part of what is checked therefore shows only when the model is
 * destroyed at the end of a test.
 */
#include "core_interface/models/BaseModel.h"

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/models/VersionInfo.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The slots BaseModel leaves to the model classes, as a model class would
// minimally fill them.
class FixtureModel : public BaseModel {
public:
    void SetPredictionOnly(bool) override {}
    // Creates a new dictionary at each call; it is not one that the model keeps.
    ScoreDictionary* GetVarsOfRole(VarRole) const override { return new BaseDictionary; }
    const ScoreDictVar* GetTargetVar() const override { return nullptr; }
    // Leaves the result pointer untouched and returns a default status, so a caller must not
    // expect a result from it.
    MCScore::MCStatus GetScore(const ScoreCaseRecord*, ScoreResult*&, bool) override {
        return MCScore::MCStatus();
    }
    ModelType GetModelType() const override { return MT_LR; }
    bool GetPredictionOnly() const override { return false; }
    void Display(std::ostream&) const override {}
    bool Setup() override { return true; }
};

// The caller receives the only pointer to the dictionary and has to pass it to an owner; here that
// is the model. The variable is stored under its own name, so GetVar(name) finds it again.
BaseDictionary* dictionaryOf(const char* name) {
    auto* dictionary = new BaseDictionary;
    dictionary->AddVar(
        name, new ScoreDictVar(name, ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
    return dictionary;
}

// The model is const, so this also requires that the getters can be called on a const model.
TEST(BaseModelTest, NewModelDefaults) {
    const FixtureModel model;
    EXPECT_EQ(model.GetDictionary(), nullptr);
    EXPECT_EQ(model.GetTransformationDictionary(), nullptr);
    EXPECT_EQ(model.GetResultDictionary(), nullptr);
    EXPECT_EQ(model.GetVersionInfo(), nullptr);
    EXPECT_EQ(model.GetMissingValuePolicy(), ScoreModel::MV_SUBSTITUTE);
    EXPECT_EQ(model.GetAlgorithmName(), "");
    EXPECT_EQ(model.GetMiningFunction(), BaseModel::FUNC_UNKNOWN);
    EXPECT_EQ(model.GetVarRole("anything"), ScoreModel::ROLE_NONE);
}

// Roles belong to the name and not to the object: sameName is a separate variable, yet it shows
// the role set through age. No dictionary is set on the model, so a role can be given to a name
// the model does not otherwise know.
TEST(BaseModelTest, RolesByNameAndByField) {
    FixtureModel model;
    const ScoreDictVar age("age", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    const ScoreDictVar sameName("age", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    EXPECT_TRUE(model.SetVarRole(&age, ScoreModel::ROLE_COVARIATE));
    EXPECT_EQ(model.GetVarRole("age"), ScoreModel::ROLE_COVARIATE);
    EXPECT_EQ(model.GetVarRole(&sameName), ScoreModel::ROLE_COVARIATE);
    EXPECT_TRUE(model.SetVarRole("age", ScoreModel::ROLE_NONE));
    EXPECT_EQ(model.GetVarRole(&age), ScoreModel::ROLE_NONE);
    // 8 is stored and returned as it is, so a role is not checked against a list of known values.
    EXPECT_TRUE(model.SetVarRole("w", static_cast<ScoreModel::VarRole>(8)));
    EXPECT_EQ(model.GetVarRole("w"), 8);
    EXPECT_FALSE(model.SetVarRole("", ScoreModel::ROLE_TARGET));
    // The cast picks the overload that takes a variable; a bare nullptr could also convert to a
    // name.
    EXPECT_FALSE(
        model.SetVarRole(static_cast<const ScoreDictVar*>(nullptr), ScoreModel::ROLE_TARGET));
    EXPECT_EQ(model.GetVarRole(static_cast<const ScoreDictVar*>(nullptr)), ScoreModel::ROLE_NONE);
}

TEST(BaseModelTest, OwnsWhatItIsHanded) {
    // Replaced dictionaries stay alive with the model; ASan reports a leak
    // or a double delete if ownership goes wrong.
    FixtureModel model;
    BaseDictionary* first = dictionaryOf("a");
    model.SetScoreDictionary(first);
    // Handing over the same pointer again must neither delete it nor note it twice for deletion.
    model.SetScoreDictionary(first);
    BaseDictionary* second = dictionaryOf("b");
    model.SetScoreDictionary(second);
    EXPECT_EQ(model.GetDictionary(), second);
    // Reads the first dictionary after it was replaced, which is valid only because the model
    // keeps replaced dictionaries until its own end.
    EXPECT_EQ(first->GetVar("a")->GetName(), "a");

    BaseDictionary* results = dictionaryOf("r");
    model.SetResultScoreDictionary(results);
    EXPECT_EQ(model.GetResultDictionary(), results);

    BaseDictionary callersOwn;
    // With false the caller stays the owner. callersOwn is on the stack and declared after the
    // model, so it is destroyed first, and the model's destructor must neither delete nor read it.
    model.SetScoreDictionary(&callersOwn, false);
    EXPECT_EQ(model.GetDictionary(), &callersOwn);

    auto* version = new VersionInfo("4.3");
    model.SetVersionInfo(version);
    // Setting the current version again must not free it, since the next line still reads from it.
    model.SetVersionInfo(version);
    EXPECT_EQ(model.GetVersionInfo()->GetMinorVersion(), 3);
    model.SetVersionInfo(new VersionInfo("4.4"));
    EXPECT_EQ(model.GetVersionInfo()->GetVersionString(), "4.4");
}

TEST(BaseModelTest, SettingsAreKept) {
    FixtureModel model;
    model.SetMissingValuePolicy(ScoreModel::MV_STATUS_ONLY);
    EXPECT_EQ(model.GetMissingValuePolicy(), 2);
    // 17 is returned unchanged: the setter stores the policy without a range check.
    model.SetMissingValuePolicy(static_cast<ScoreModel::MVPolicy>(17));
    EXPECT_EQ(model.GetMissingValuePolicy(), 17);
    model.SetAlgorithmName("glm");
    EXPECT_EQ(model.GetAlgorithmName(), "glm");
    model.SetMiningFunction(BaseModel::FUNC_CLUSTERING);
    EXPECT_EQ(model.GetMiningFunction(), 4);
}

// The match is exact and case-sensitive, so "Classification" gives 0 just like "unknown" and the
// empty text. The values are written as numbers, so renumbering the enumeration fails here.
TEST(BaseModelTest, MiningFunctionFromString) {
    const struct {
        const char* text;
        int value;
    } rows[] = {
        {"", 0},
        {"unknown", 0},
        {"Classification", 0},
        {"classification", 1},
        {"regression", 2},
        {"associationRules", 3},
        {"clustering", 4},
        {"sequences", 5},
        {"timeSeries", 6},
        {"mixed", 7},
    };
    for (const auto& row : rows)
        EXPECT_EQ(BaseModel::MiningFunctionFromString(row.text), row.value) << row.text;
}

} // namespace
