#include "plugin/ThresholdParameter.h"

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/records/ScoreClsResult.h"
#include "core_interface/values/NumericValue.h"
#include "tests/plugin/ReaderTestSupport.h"
#include "tests/support/ConformanceSet.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace reader_test;

namespace {

const std::string kIntercept = R"x(<Parameter name="p0" label="Intercept"/>)x";
const std::string kLastSlope = R"x(<Parameter name="p8" label="work"/>)x";

// The DMG ordinal example's probabilities for its published case.
std::map<std::string, double> ScoreDmgCase(ScoreModel& model) {
    BaseCaseRecord record(*model.GetDictionary());
    const std::map<std::string, double> inputs = {
        {"sex", 1.0}, {"minority", 0.0}, {"age", 25.0}, {"work", 4.0}};
    for (const auto& [name, value] : inputs)
        record.SetNumber(record.GetIndex(name), value);
    ScoreResult* result = nullptr;
    const MCScore::MCStatus status = model.GetScore(&record, result, false);
    std::unique_ptr<ScoreResult> owned(result);
    EXPECT_TRUE(status.IsOK()) << status.GetErrorCode();
    std::map<std::string, double> probabilities;
    for (const auto& [category, p] : static_cast<ScoreClsResult&>(*owned).GetAllValuePercent())
        probabilities[category->GetString()] = p;
    return probabilities;
}

} // namespace

// The DMG example's thresholds: its PCells of p0 for categories 1 to 6.
std::string ThresholdCells(const std::string& document) {
    const std::size_t begin = document.find(R"x(<PCell targetCategory="1")x");
    const std::size_t end = document.find(R"x(<PCell parameterName="p1")x");
    return document.substr(begin, end - begin);
}

TEST(ThresholdParameterTest, TheThresholdParameterNeedNotComeFirst) {
    QUILLON_SKIP_WITHOUT_CONFORMANCE_SET();
    const std::string original = ConformanceDocument("dmg-ordinal/model.pmml");
    const std::string thresholds = ThresholdCells(original);
    const Edits interceptLast = {{kIntercept + "\n", ""}, {kLastSlope, kLastSlope + kIntercept}};
    Edits cellsLast = interceptLast;
    cellsLast.insert(cellsLast.end(),
                     {{thresholds, ""}, {"</ParamMatrix>", thresholds + "</ParamMatrix>"}});
    std::string reversed;
    for (std::size_t at = 0; at < thresholds.size();) {
        const std::size_t next = thresholds.find("<PCell", at + 1);
        const std::size_t end = next == std::string::npos ? thresholds.size() : next;
        reversed = thresholds.substr(at, end - at) + reversed;
        at = end;
    }
    const struct {
        const char* name;
        Edits edits;
    } rows[] = {
        {"intercept last in the ParameterList", interceptLast},
        {"and its PCells after the slopes", cellsLast},
        {"thresholds in reverse order", {{thresholds, reversed}}},
    };
    const ParseOutcome first = Parse(original);
    ASSERT_FALSE(first.refusal.has_value()) << first.refusal->message;
    const std::map<std::string, double> expected = ScoreDmgCase(*first.model);
    EXPECT_NEAR(expected.at("1"), 0.275, 5e-4);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome moved = Parse(Edited(original, row.edits));
        ASSERT_FALSE(moved.refusal.has_value()) << moved.refusal->message;
        EXPECT_EQ(ScoreDmgCase(*moved.model), expected);
    }
}

TEST(ThresholdParameterTest, RefusesADocumentWithoutExactlyOneThresholdParameter) {
    QUILLON_SKIP_WITHOUT_CONFORMANCE_SET();
    const std::string original = ConformanceDocument("dmg-ordinal/model.pmml");
    const struct {
        const char* name;
        Edits edits;
        std::vector<std::string> parameters;
    } rows[] = {
        {"thresholds tied to a predictor",
         {{R"x(<PPMatrix>)x",
           R"x(<PPMatrix><PPCell value="1" predictorName="age" parameterName="p0"/>)x"}},
         {"0", "none"}},
        {"a second parameter naming categories",
         {{R"x(<Parameter name="p8" label="work"/>)x",
           R"x(<Parameter name="p8" label="work"/><Parameter name="p9" label="other"/>)x"},
          {R"x(</ParamMatrix>)x",
           R"x(<PCell targetCategory="1" parameterName="p9" beta="1"/></ParamMatrix>)x"}},
         {"2", "'p0', 'p9'"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = Parse(Edited(original, row.edits));
        ASSERT_TRUE(outcome.refusal.has_value());
        EXPECT_EQ(outcome.refusal->code, 260311) << outcome.refusal->message;
        EXPECT_EQ(outcome.refusal->parameters, row.parameters) << outcome.refusal->message;
    }
}
