// Each kind of result object into the columnar Results: cells under their
// category whatever the order the model reports its pairs in, NaN for what
// the model leaves empty, nothing stale in prediction-only mode.

#include "api/ResultColumnRules.h"
#include "api/ResultsFiller.h"

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/CLRResult.h"
#include "families/CoxRegResult.h"
#include "families/MLRResult.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillon {
namespace {

using MCQuillon_931::CLRResult;
using MCQuillon_931::CoxRegResult;
using MCQuillon_931::MLRResult;

// Cells as the command line writes them: NaN empty, numbers shortest.
std::string CellsOf(const Results& results, std::size_t row) {
    std::string cells;
    // A layout with no category column leaves Categories() empty, and the text then starts with
    // the first number.
    if (!results.Categories().empty())
        cells = results.Categories()[row];
    for (std::size_t c = 0; c < results.NumberColumns(); ++c) {
        // A comma goes before a number unless that number is the first cell of the row. The test
        // on Categories() matters when the category text itself is empty: no prediction and four
        // NaN numbers still give ",,,,", while two NaN numbers without a category column give ",".
        if (!cells.empty() || c > 0 || !results.Categories().empty())
            cells += ',';
        const double x = results.Number(c)[row];
        if (!std::isnan(x)) {
            // The shortest form of a double needs at most 24 characters, so 32 are enough and the
            // error code can go unread. to_chars writes no terminator, so its end pointer bounds
            // the append.
            char buffer[32];
            cells.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
        }
    }
    return cells;
}

std::shared_ptr<const std::vector<OutputColumn>> ColumnsOf(const api::ResultLayout& layout) {
    return std::make_shared<const std::vector<OutputColumn>>(layout.columns);
}

// Runs one row through the filler's sequence: Prepare must come first, with the row count, before
// FillScored writes row 0. The status is checked here because CellsOf leaves it out of its text.
std::string FillOne(const api::ResultLayout& layout, const ScoreResult& result,
                    bool predictionOnly) {
    detail::ResultsFiller filler(layout, ColumnsOf(layout), predictionOnly);
    Results results;
    filler.Prepare(results, 1);
    filler.FillScored(results, 0, result);
    EXPECT_EQ(results.Status()[0], 0);
    return CellsOf(results, 0);
}

// percent is a share of one despite its name: 0.5 comes out as 0.5 in the probability column.
struct Pair {
    const char* category;
    double percent;
};

class CategoricalResultsTest : public ::testing::Test {
protected:
    // The second setosa and the category with a comma inside give the order test a duplicate and a
    // text that must stay whole.
    void SetUp() override {
        for (const char* category : {"virginica", "setosa", "a,b", "setosa"})
            target.DeclareCategory(new StringValue(category), category);
    }

    // A null predicted leaves the result without a prediction. The result is given the address of
    // the fixture's target, so it is for use within the test. AddValuePercent is expected to
    // accept a repeated category too; which pair counts shows when the cells are filled.
    MLRResult Result(const char* predicted, const std::vector<Pair>& pairs) const {
        MLRResult result(&target);
        if (predicted != nullptr)
            result.SetPrediction(new StringValue(predicted));
        for (const Pair& pair : pairs)
            EXPECT_TRUE(result.AddValuePercent(new StringValue(pair.category), pair.percent));
        return result;
    }

    // The cells go under the columns the layout gives, whatever their order.
    static api::ResultLayout Layout(std::vector<std::string> categories) {
        // Three categories give one category column, four numbers (three probabilities and the
        // confidence) and the status, hence the four commas in the expected rows.
        api::ResultLayout layout;
        layout.kind = ResultKind::Categorical;
        layout.resultType = ScoreResult::RT_MLR;
        layout.categories = std::move(categories);
        layout.columns.push_back({"predicted", ColumnKind::Category});
        // Reads the layout's own vector, because the parameter has been moved from.
        for (const std::string& category : layout.categories)
            layout.columns.push_back({"probability(" + category + ")", ColumnKind::Number});
        layout.columns.push_back({"confidence", ColumnKind::Number});
        layout.columns.push_back({"status", ColumnKind::Status});
        return layout;
    }

    ScoreDictVar target{"species", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL};
};

TEST_F(CategoricalResultsTest, DeclaredCategoriesKeepTheirOrderOnce) {
    // The order is that of declaration, not of the alphabet, and the second setosa adds no column.
    EXPECT_EQ(api::CategoryColumnOrder(target),
              (std::vector<std::string>{"virginica", "setosa", "a,b"}));
}

TEST_F(CategoricalResultsTest, CellsGoUnderTheirCategoryWhateverThePairOrder) {
    struct Row {
        const char* name;
        const char* predicted;
        std::vector<Pair> pairs;
        bool predictionOnly;
        // The cells are the predicted category, the probabilities of a,b, setosa and virginica,
        // then the confidence. The confidence is the predicted category's own probability, so it
        // stays empty when that category has no pair.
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
         "a,b,0.75,0.125,0.125,0.75"},
        {"a category without a pair", "virginica", {{"virginica", 1.0}}, false, "virginica,,,1,1"},
        {"no pair for the prediction", "setosa", {{"virginica", 1.0}}, false, "setosa,,,1,"},
        {"a repeated pair: the first one counts",
         "setosa",
         {{"a,b", 0.25}, {"setosa", 0.5}, {"setosa", 0.125}},
         false,
         "setosa,0.25,0.5,,0.5"},
        {"no prediction", nullptr, {}, false, ",,,,"},
        {"prediction only ignores stale pairs", "setosa", {{"setosa", 0.5}}, true, "setosa,,,,"},
    };
    // The layout's order differs from the one in which the target declares its categories, so
    // numbers placed by the target's positions would land in the wrong cells.
    for (const Row& row : rows)
        EXPECT_EQ(FillOne(Layout({"a,b", "setosa", "virginica"}), Result(row.predicted, row.pairs),
                          row.predictionOnly),
                  row.cells)
            << row.name;
}

TEST_F(CategoricalResultsTest, NumericCategoriesUseTheirShortestText) {
    ScoreDictVar numeric{"jobcat", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_NOMINAL};
    // The categories are declared with an empty text, so their column names have to come from the
    // numbers.
    for (double category : {2.0, 10.0, 1.5})
        numeric.DeclareCategory(new NumericValue(category), "");
    EXPECT_EQ(api::CategoryColumnOrder(numeric), (std::vector<std::string>{"2", "10", "1.5"}));
    MLRResult result(&numeric);
    result.SetPrediction(new NumericValue(10.0));
    ASSERT_TRUE(result.AddValuePercent(new NumericValue(10.0), 1.0));
    EXPECT_EQ(FillOne(Layout(api::CategoryColumnOrder(numeric)), result, false), "10,,1,,1");
}

TEST(ConditionalLogisticResultsTest, OneColumnWithTheFirstCategorysProbability) {
    api::ResultLayout layout;
    layout.kind = ResultKind::ConditionalLogistic;
    layout.resultType = ScoreResult::RT_CLR;
    layout.columns = {{"predicted", ColumnKind::Number}, {"status", ColumnKind::Status}};
    struct Row {
        std::optional<double> prediction;
        std::string cells;
    } rows[] = {
        {0.8807970779778824, "0.8807970779778824"},
        {NumericValue::GetSysmisValue(), ""},
        {std::nullopt, ""},
    };
    for (const Row& row : rows) {
        // This result is built without a target variable, and the filler must manage without one.
        CLRResult result(nullptr);
        if (row.prediction.has_value())
            result.SetPrediction(new NumericValue(*row.prediction));
        EXPECT_EQ(FillOne(layout, result, false), row.cells);
    }
}

TEST(SurvivalResultsTest, SurvivalAndCumulativeHazardWithMissingCellsEmpty) {
    const double sysmis = NumericValue::GetSysmisValue();
    struct Row {
        const char* name;
        bool withPrediction;
        double survival;
        double cumHazard;
        const char* cells;
    };
    // In the last row the survival of 0.0 is never set, so its empty first cell comes from the
    // absent prediction and not from a zero.
    const Row rows[] = {
        {"both known", true, 0.75, 0.25, "0.75,0.25"},
        {"above the maximum time", true, sysmis, sysmis, ","},
        {"not scored", false, 0.0, sysmis, ","},
    };
    api::ResultLayout layout;
    layout.kind = ResultKind::Survival;
    layout.resultType = ScoreResult::RT_COXREG;
    layout.columns = {{"predicted", ColumnKind::Number},
                      {"cumhazard", ColumnKind::Number},
                      {"status", ColumnKind::Status}};
    const ScoreDictVar target("status", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_NOMINAL);
    for (const Row& row : rows) {
        CoxRegResult result(&target);
        if (row.withPrediction)
            result.SetPrediction(new NumericValue(row.survival));
        result.SetCumHazardValue(row.cumHazard);
        EXPECT_EQ(FillOne(layout, result, false), row.cells) << row.name;
    }
}

} // namespace
} // namespace quillon
