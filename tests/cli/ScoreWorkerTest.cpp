#include "cli/ScoreWorker.h"

#include "cli/LRResultWriter.h"
#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/models/BaseModel.h"
#include "core_interface/values/NumericValue.h"
#include "families/LRResult.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quillon::host;

namespace {

constexpr long kAbsentX = 90029;
constexpr long kTextX = 77;

// Shows what the case record holds: predicted = x and stddev = 2x for a
// number x; ci_upper = the length of s, when s is there. An absent x gives
// 90029 and a text x gives 77, both leaving the reused result as it was, so
// that a writer that printed it would show the previous case's numbers.
class RecordEchoModel : public BaseModel {
public:
    RecordEchoModel() {
        auto* dictionary = new BaseDictionary();
        dictionary->AddVar(
            "x", new ScoreDictVar("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS));
        dictionary->AddVar(
            "s", new ScoreDictVar("s", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL));
        SetScoreDictionary(dictionary);
    }

    MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result, bool) override {
        if (result == nullptr)
            result = new MCQuillon_931::LRResult(nullptr);
        const ScoreValue* x = record->GetValue("x");
        if (x == nullptr)
            return MCScore::MCStatus(kAbsentX, false);
        if (x->GetType() != ScoreValue::VAL_NUMERIC)
            return MCScore::MCStatus(kTextX, false);
        auto* linear = static_cast<MCQuillon_931::LRResult*>(result);
        linear->SetPrediction(new NumericValue(x->GetDouble()));
        linear->SetStdDev(2 * x->GetDouble());
        const ScoreValue* s = record->GetValue("s");
        linear->SetCITop(s == nullptr ? NumericValue::GetSysmisValue() : s->GetString().size());
        return MCScore::MCStatus();
    }

    void SetPredictionOnly(bool) override {}
    ScoreDictionary* GetVarsOfRole(VarRole) const override { return nullptr; }
    const ScoreDictVar* GetTargetVar() const override { return nullptr; }
    ModelType GetModelType() const override { return MT_LR; }
    bool GetPredictionOnly() const override { return false; }
    void Display(std::ostream&) const override {}
    bool Setup() override { return true; }
};

std::string Score(const CaseInput& input, const std::string& rows) {
    LRResultWriter writer(false);
    ScoreWorker worker(std::make_unique<RecordEchoModel>(), input, writer);
    InputChunk chunk;
    chunk.text = rows;
    chunk.firstLine = 2;
    std::string output;
    worker.Process(chunk, output);
    return output;
}

TEST(ScoreWorkerTest, CellsBecomeValuesOfTheirFields) {
    struct Row {
        const char* name;
        const char* cells; // s,unused,x
        const char* output;
    };
    const Row table[] = {
        {"number and text", "abc,zzz,1.5", "1.5,3,,3,0"},
        {"NA is absent", "abc,zzz,NA", ",,,,90029"},
        {"empty is absent", "abc,zzz,", ",,,,90029"},
        {"absent text field", ",zzz,2", "2,4,,,0"},
        {"a cell that does not convert stays text", "q,zzz,abc", ",,,,77"},
        {"blanks around a number", "q,zzz, 7 ", "7,14,,1,0"},
        {"scientific notation", "q,zzz,1e3", "1000,2000,,1,0"},
        {"plus sign", "q,zzz,+2.5", "2.5,5,,1,0"},
        {"quoted text with a comma", "\"a,b\",zzz,1", "1,2,,3,0"},
    };
    CaseInput input;
    input.header = {"s", "unused", "x"};
    input.absentTexts = {"NA"};
    for (const Row& row : table)
        EXPECT_EQ(Score(input, std::string(row.cells) + "\r\n"), std::string(row.output) + "\n")
            << row.name;
}

TEST(ScoreWorkerTest, AFailedCaseNeverShowsThePreviousCasesNumbers) {
    CaseInput input;
    input.header = {"x"};
    input.absentTexts = {"NA"};
    EXPECT_EQ(Score(input, "5\nNA\nabc\n6\n"), "5,10,,,0\n,,,,90029\n,,,,77\n6,12,,,0\n");
}

TEST(ScoreWorkerTest, AbsentTextsReplaceTheDefault) {
    CaseInput input;
    input.header = {"x"};
    input.absentTexts = {"-", "?"};
    EXPECT_EQ(Score(input, "-\n?\nNA\n"), ",,,,90029\n,,,,90029\n,,,,77\n");
}

TEST(ScoreWorkerTest, AFieldWithoutAColumnIsAbsent) {
    CaseInput input;
    input.header = {"s"};
    input.absentTexts = {"NA"};
    EXPECT_EQ(Score(input, "abc\n"), ",,,,90029\n");
}

TEST(ScoreWorkerTest, WithInputEchoesTheCellsFirst) {
    CaseInput input;
    input.header = {"s", "x"};
    input.absentTexts = {"NA"};
    input.withInput = true;
    EXPECT_EQ(Score(input, "\"say \"\"hi\"\"\",4\nplain,NA\n"),
              "\"say \"\"hi\"\"\",4,4,8,,8,0\nplain,NA,,,,,90029\n");
}

} // namespace
