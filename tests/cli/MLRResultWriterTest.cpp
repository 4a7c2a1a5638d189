#include "cli/MLRResultWriter.h"
#include "api/ResultColumnRules.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/StringValue.h"
#include "families/MLRResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::host {
namespace {

using MCQuillon_931::MLRResult;

struct Pair {
    const char* category;
    double percent;
};

class MLRResultWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* category : {"virginica", "setosa", "a,b", "setosa"}) {
            target.DeclareCategory(new StringValue(category), category);
        }
    }

    MLRResult Result(const char* predicted, const std::vector<Pair>& pairs) const {
        MLRResult result(&target);
        if (predicted != nullptr) {
            result.SetPrediction(new StringValue(predicted));
        }
        for (const Pair& pair : pairs) {
            EXPECT_TRUE(result.AddValuePercent(new StringValue(pair.category), pair.percent));
        }
        return result;
    }

    // The writer puts cells under the columns it is given, whatever their order.
    static std::vector<std::string> ColumnOrder() { return {"a,b", "setosa", "virginica"}; }

    ScoreDictVar target{"species", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL};
};

TEST_F(MLRResultWriterTest, ColumnsAreTheGivenCategories) {
    const MLRResultWriter writer(ColumnOrder(), false);
    EXPECT_EQ(writer.GetColumns(),
              (std::vector<std::string>{"predicted", "probability(a,b)", "probability(setosa)",
                                        "probability(virginica)", "confidence"}));
    EXPECT_EQ(writer.GetResultType(), ScoreResult::RT_MLR);
}

TEST_F(MLRResultWriterTest, DeclaredCategoriesKeepTheirOrderOnce) {
    EXPECT_EQ(api::CategoryColumnOrder(target),
              (std::vector<std::string>{"virginica", "setosa", "a,b"}));
}

TEST_F(MLRResultWriterTest, CellsGoUnderTheirCategoryWhateverThePairOrder) {
    struct Row {
        const char* name;
        const char* predicted;
        std::vector<Pair> pairs;
        bool predictionOnly;
        std::string cells;
    } rows[] = {
        {"column order",
         "setosa",
         {{"a,b", 0.25}, {"setosa", 0.5}, {"virginica", 0.25}},
         false,
         "setosa,0.25,0.5,0.25,0.5"},
        {"other order",
         "a,b",
         {{"virginica", 0.125}, {"a,b", 0.75}, {"setosa", 0.125}},
         false,
         "\"a,b\",0.75,0.125,0.125,0.75"},
        {"a category without a pair", "virginica", {{"virginica", 1.0}}, false, "virginica,,,1,1"},
        {"no pair for the prediction", "setosa", {{"virginica", 1.0}}, false, "setosa,,,1,"},
        {"no prediction", nullptr, {}, false, ",,,,"},
        {"prediction only ignores stale pairs", "setosa", {{"setosa", 0.5}}, true, "setosa,,,,"},
    };
    for (const Row& row : rows) {
        const MLRResultWriter writer(ColumnOrder(), row.predictionOnly);
        std::string out;
        writer.AppendCells(out, Result(row.predicted, row.pairs));
        EXPECT_EQ(out, row.cells) << row.name;
    }
}

TEST_F(MLRResultWriterTest, NumericCategoriesUseTheirShortestText) {
    ScoreDictVar numeric{"jobcat", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_NOMINAL};
    for (double category : {2.0, 10.0, 1.5}) {
        numeric.DeclareCategory(new NumericValue(category), "");
    }
    const MLRResultWriter writer(api::CategoryColumnOrder(numeric), false);
    EXPECT_EQ(writer.GetColumns(),
              (std::vector<std::string>{"predicted", "probability(2)", "probability(10)",
                                        "probability(1.5)", "confidence"}));
    MLRResult result(&numeric);
    result.SetPrediction(new NumericValue(10.0));
    ASSERT_TRUE(result.AddValuePercent(new NumericValue(10.0), 1.0));
    std::string out;
    writer.AppendCells(out, result);
    EXPECT_EQ(out, "10,,1,,1");
}

} // namespace
} // namespace quillon::host
