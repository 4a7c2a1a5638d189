#include "families/MLRResult.h"

#include "families/CategoryPrediction.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace MCQuillon_931 {
namespace {

// A text target with the categories "a", "b", "c" and "?" as its missing
// value.
class MLRResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* category : {"a", "b", "c", "?"}) {
            target.DeclareCategory(new StringValue(category), category);
        }
        target.AddMissingValue(new StringValue("?"));
    }

    static std::vector<std::pair<std::string, double>> Pairs(const MLRResult& result) {
        std::vector<std::pair<std::string, double>> pairs;
        for (const auto& [value, percent] : result.GetAllValuePercent()) {
            pairs.emplace_back(value->GetString(), percent);
        }
        return pairs;
    }

    ScoreDictVar target{"y", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL};
};

TEST_F(MLRResultTest, ANewResultHoldsNothing) {
    const MLRResult result(&target);
    EXPECT_EQ(result.GetTarget(), &target);
    EXPECT_EQ(result.GetPrediction(), nullptr);
    EXPECT_TRUE(result.GetAllValuePercent().empty());
    EXPECT_EQ(result.GetConfidence(), -1.0);
    EXPECT_EQ(result.GetScoreResultType(), ScoreResult::RT_MLR);
}

TEST_F(MLRResultTest, AddValuePercentTakesOnlyValuesTheTargetAccepts) {
    // The sanitizer run reports a refused value that is not deleted.
    struct Row {
        const char* name;
        ScoreValue* value;
        bool added;
    } rows[] = {
        {"a category", new StringValue("a"), true},
        {"not a category", new StringValue("z"), false},
        {"the missing value", new StringValue("?"), false},
        {"a number for a text target", new NumericValue(1.0), false},
        {"no value", nullptr, false},
    };
    MLRResult result(&target);
    for (const Row& row : rows) {
        EXPECT_EQ(result.AddValuePercent(row.value, 0.25), row.added) << row.name;
    }
    EXPECT_EQ(Pairs(result), (std::vector<std::pair<std::string, double>>{{"a", 0.25}}));
}

TEST_F(MLRResultTest, PercentsAreFoundByValueAndSetByText) {
    MLRResult result(&target);
    ASSERT_TRUE(result.AddValuePercent(new StringValue("b"), 0.75));
    ASSERT_TRUE(result.AddValuePercent(new StringValue("a"), 0.25));
    const StringValue b("b");
    const StringValue c("c");
    EXPECT_EQ(result.GetPercent(&b), 0.75);
    EXPECT_EQ(result.GetPercent(&c), -1.0);
    EXPECT_EQ(result.GetPercent(nullptr), -1.0);
    EXPECT_TRUE(result.SetPercent("a", 0.5));
    EXPECT_FALSE(result.SetPercent("c", 0.5));
    EXPECT_FALSE(result.SetPercent("a ", 0.5));
    EXPECT_EQ(Pairs(result),
              (std::vector<std::pair<std::string, double>>{{"b", 0.75}, {"a", 0.5}}));
}

TEST_F(MLRResultTest, ConfidenceIsThePercentOfThePrediction) {
    MLRResult result(&target);
    ASSERT_TRUE(result.AddValuePercent(new StringValue("a"), 0.25));
    ASSERT_TRUE(result.AddValuePercent(new StringValue("b"), 0.75));
    result.SetConfidence(0.9);
    EXPECT_EQ(result.GetConfidence(), -1.0);
    result.SetPrediction(new StringValue("b"));
    EXPECT_EQ(result.GetConfidence(), 0.75);
    result.SetPrediction(new StringValue("c"));
    EXPECT_EQ(result.GetConfidence(), -1.0);
}

TEST_F(MLRResultTest, CopiesAreDeep) {
    MLRResult source(&target);
    source.SetPrediction(new StringValue("a"));
    ASSERT_TRUE(source.AddValuePercent(new StringValue("a"), 0.6));
    ASSERT_TRUE(source.AddValuePercent(new StringValue("b"), 0.4));

    const MLRResult copy(source);
    MLRResult assigned(&target);
    ASSERT_TRUE(assigned.AddValuePercent(new StringValue("c"), 1.0));
    assigned.SetPrediction(new StringValue("c"));
    assigned = source;
    const MLRResult& self = assigned;
    assigned = self;
    source.SetPercent("a", 0.0);
    static_cast<StringValue*>(source.GetPrediction())->SetString("b");

    for (const MLRResult* result : {&copy, &self}) {
        EXPECT_EQ(result->GetPrediction()->GetString(), "a");
        EXPECT_NE(result->GetPrediction(), source.GetPrediction());
        EXPECT_EQ(Pairs(*result),
                  (std::vector<std::pair<std::string, double>>{{"a", 0.6}, {"b", 0.4}}));
        EXPECT_NE(result->GetAllValuePercent()[0].first, source.GetAllValuePercent()[0].first);
    }
    const MLRResult empty(&target);
    const MLRResult emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetPrediction(), nullptr);
}

// A model updates the pairs it laid out by position; any other result, or
// one where a category was refused, is updated by text, so every
// probability still lands on its own category.
TEST_F(MLRResultTest, WriteCategoriesUpdatesByPositionOnlyThePairsItLaidOut) {
    const std::map<std::string, int> abc{{"a", 0}, {"b", 1}, {"c", 2}};
    const std::map<std::string, int> bc{{"b", 0}, {"c", 1}};
    // "?" is the target's missing value: refused, it would shift a, b, c.
    const std::map<std::string, int> withMissing{{"?", 0}, {"a", 1}, {"b", 2}, {"c", 3}};
    const int ownerA = 0;
    const int ownerB = 0;
    struct Row {
        const char* name;
        const std::map<std::string, int>& firstCategories;
        const void* firstOwner;
        const std::map<std::string, int>& secondCategories;
        const void* secondOwner;
        std::vector<double> second;
        std::vector<std::pair<std::string, double>> expected;
        const char* predicted; // the second write's index 1
    } rows[] = {
        {"same model", abc, &ownerA, abc, &ownerA, {0.5, 0.3, 0.2},
         {{"a", 0.5}, {"b", 0.3}, {"c", 0.2}}, "b"},
        {"another model", abc, &ownerA, bc, &ownerB, {0.6, 0.4},
         {{"a", 0.1}, {"b", 0.6}, {"c", 0.4}}, "c"},
        {"a refused category", withMissing, &ownerA, withMissing, &ownerA, {0.0, 0.5, 0.3, 0.2},
         {{"a", 0.5}, {"b", 0.3}, {"c", 0.2}}, "a"},
    };
    for (const Row& row : rows) {
        MLRResult result(&target);
        const std::vector<double> first(row.firstCategories.size(), 0.1);
        WriteCategories(result, row.firstCategories, &target, first.data(),
                        {row.firstOwner, true, false, 0});
        WriteCategories(result, row.secondCategories, &target, row.second.data(),
                        {row.secondOwner, false, false, 1});
        EXPECT_EQ(Pairs(result), row.expected) << row.name;
        EXPECT_EQ(result.GetPrediction()->GetString(), row.predicted) << row.name;
    }
}

TEST_F(MLRResultTest, ConfidenceTakesThePredictedPositionOnlyWhenItHoldsThePrediction) {
    const int owner = 0;
    MLRResult result(&target);
    ASSERT_TRUE(result.AddValuePercent(new StringValue("a"), 0.5));
    ASSERT_TRUE(result.AddValuePercent(new StringValue("b"), 0.3));
    ASSERT_TRUE(result.AddValuePercent(new StringValue("c"), 0.2));
    result.MarkLayout(&owner, true);
    result.SetPredictedPosition(1);
    struct Row {
        const char* prediction;
        double confidence;
    } rows[] = {{"b", 0.3}, {"c", 0.2}, {"a", 0.5}, {"NULL", -1.0}};
    for (const Row& row : rows) {
        result.SetPrediction(new StringValue(row.prediction));
        EXPECT_EQ(result.GetConfidence(), row.confidence) << row.prediction;
    }
}

TEST_F(MLRResultTest, AddingAPairEndsTheLayoutAndCopiesKeepIt) {
    const int owner = 0;
    MLRResult result(&target);
    ASSERT_TRUE(result.AddValuePercent(new StringValue("a"), 0.25));
    result.MarkLayout(&owner, true);
    EXPECT_TRUE(result.HasLayout(&owner, 1));
    EXPECT_FALSE(result.HasLayout(&owner, 2));
    EXPECT_FALSE(result.HasLayout(nullptr, 1));
    const MLRResult copy(result);
    EXPECT_TRUE(copy.HasLayout(&owner, 1));
    ASSERT_TRUE(result.AddValuePercent(new StringValue("b"), 0.75));
    EXPECT_FALSE(result.HasLayout(&owner, 2));
}

} // namespace
} // namespace MCQuillon_931
