#include "cli/CoxRegResultWriter.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "families/CoxRegResult.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon::host {
namespace {

using MCQuillon_931::CoxRegResult;

TEST(CoxRegResultWriterTest, WritesSurvivalAndCumulativeHazardWithMissingCellsEmpty) {
    const double sysmis = NumericValue::GetSysmisValue();
    struct Row {
        const char* name;
        bool withPrediction;
        double survival;
        double cumHazard;
        const char* cells;
    };
    const Row rows[] = {
        {"both known", true, 0.75, 0.25, "0.75,0.25"},
        {"above the maximum time", true, sysmis, sysmis, ","},
        {"not scored", false, 0.0, sysmis, ","},
    };
    const ScoreDictVar target("status", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_NOMINAL);
    const CoxRegResultWriter writer;
    EXPECT_EQ(writer.GetColumns(), (std::vector<std::string>{"predicted", "cumhazard"}));
    EXPECT_EQ(writer.GetResultType(), ScoreResult::RT_COXREG);
    for (const Row& row : rows) {
        CoxRegResult result(&target);
        if (row.withPrediction) {
            result.SetPrediction(new NumericValue(row.survival));
        }
        result.SetCumHazardValue(row.cumHazard);
        std::string out;
        writer.AppendCells(out, result);
        EXPECT_EQ(out, row.cells) << row.name;
    }
}

} // namespace
} // namespace quillon::host
