#include "families/MLRResult.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/StringValue.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace MCQuillon_931
