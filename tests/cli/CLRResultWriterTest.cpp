/*
 * Checks that the writer adds one cell for a result to a line already begun, with the number in
 * full, and an empty cell when the prediction is the system-missing value or was never set.
 */
#include "cli/CLRResultWriter.h"

#include "core_interface/values/NumericValue.h"
#include "families/CLRResult.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillon::host {
namespace {

using MCQuillon_931::CLRResult;

TEST(CLRResultWriterTest, OneColumnWithTheFirstCategorysProbability) {
    const CLRResultWriter writer;
    EXPECT_EQ(writer.GetColumns(), std::vector<std::string>{"predicted"});
    EXPECT_EQ(writer.GetResultType(), ScoreResult::RT_CLR);
    struct Row {
        std::optional<double> prediction;
        std::string cells;
    } rows[] = {
        {0.8807970779778824, "0.8807970779778824"},
        {NumericValue::GetSysmisValue(), ""},
        {std::nullopt, ""},
    };
    for (const Row& row : rows) {
        CLRResult result(nullptr);
        if (row.prediction.has_value())
            result.SetPrediction(new NumericValue(*row.prediction));
        // The prefix shows that existing text stays and that no delimiter is put before the cell.
        std::string out = "x,";
        writer.AppendCells(out, result);
        EXPECT_EQ(out, "x," + row.cells);
    }
}

} // namespace
} // namespace quillon::host
