/*
 * Feeds small CSV chunks through a ScoreWorker and compares the exact output text, the counts, or
 * the error raised. ScoreChunk builds a new worker for each chunk over one shared model, so no
 * state passes from one call to the next; Score keeps just the text. An output row is the
 * predicted value, three cells that this model leaves empty, then a status: 0 for a scored row,
 * 90029 when x is absent, 90032 when x does not convert.
 */
#include "cli/ScoreWorker.h"

#include "cli/HostError.h"
#include "cli/ResultCells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quillon::host;

namespace {

// predicted = x: a row's output shows the value x was read as; s is a
// text field the model reads nothing from. No covariance: stddev and the
// interval are always empty.
const quillon::Model& EchoModel() {
    // Loaded on first use and then shared, so the reference stays valid for each worker built on
    // it.
    static const quillon::Model model =
        quillon::Model::FromFile(QUILLON_SOURCE_DIR "/tests/cli/score_worker_echo.pmml");
    return model;
}

// Holds its own copies of the results, because the worker that produced them is gone once
// ScoreChunk returns.
struct Scored {
    std::string output;
    InputCounts counts;
    std::vector<std::string> fields;
};

Scored ScoreChunk(const CaseInput& input, const std::string& rows) {
    const ResultCells cells(EchoModel().Outputs());
    ScoreWorker worker(EchoModel(), {}, input, cells);
    InputChunk chunk;
    chunk.text = rows;
    chunk.firstLine = 2;
    Scored scored;
    worker.Process(chunk, scored.output);
    scored.counts = worker.Counts();
    scored.fields = worker.FieldNames();
    return scored;
}

std::string Score(const CaseInput& input, const std::string& rows) {
    return ScoreChunk(input, rows).output;
}

TEST(ScoreWorkerTest, CellsBecomeValuesOfTheirFields) {
    struct Row {
        const char* name;
        const char* cells; // s,unused,x
        const char* output;
    };
    // Only x decides the status: an absent s still gives status 0, while an absent or
    // unconvertible x leaves the numbers empty.
    const Row table[] = {
        {"number and text", "abc,zzz,1.5", "1.5,,,,0"},
        {"NA is absent", "abc,zzz,NA", ",,,,90029"},
        {"empty is absent", "abc,zzz,", ",,,,90029"},
        {"absent text field", ",zzz,2", "2,,,,0"},
        {"a cell that does not convert is invalid", "q,zzz,abc", ",,,,90032"},
        {"blanks around a number", "q,zzz, 7 ", "7,,,,0"},
        {"scientific notation", "q,zzz,1e3", "1000,,,,0"},
        {"plus sign", "q,zzz,+2.5", "2.5,,,,0"},
        {"quoted text with a comma", "\"a,b\",zzz,1", "1,,,,0"},
        {"quoted number", "q,zzz,\"-4\"", "-4,,,,0"},
    };
    CaseInput input;
    input.header = {"s", "unused", "x"};
    input.absentTexts = {"NA"};
    // Rows go in with CRLF endings and must come out with a bare newline.
    for (const Row& row : table)
        EXPECT_EQ(Score(input, std::string(row.cells) + "\r\n"), std::string(row.output) + "\n")
            << row.name;
}

TEST(ScoreWorkerTest, AFailedCaseNeverShowsThePreviousCasesNumbers) {
    CaseInput input;
    input.header = {"x"};
    input.absentTexts = {"NA"};
    // The failures sit between two good rows, so a leftover 5 would show in the second or third
    // output row, and a leftover failure in the last.
    EXPECT_EQ(Score(input, "5\nNA\nabc\n6\n"), "5,,,,0\n,,,,90029\n,,,,90032\n6,,,,0\n");
}

TEST(ScoreWorkerTest, AbsentTextsReplaceTheDefault) {
    CaseInput input;
    input.header = {"x"};
    input.absentTexts = {"-", "?"};
    // With NA no longer listed it is ordinary text that is not a number, hence 90032 where the two
    // listed texts give 90029.
    EXPECT_EQ(Score(input, "-\n?\nNA\n"), ",,,,90029\n,,,,90029\n,,,,90032\n");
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
    // The first row's quotes must be doubled again on the way out. In the second, NA is echoed as
    // written although it counts as absent for scoring.
    EXPECT_EQ(Score(input, "\"say \"\"hi\"\"\",4\nplain,NA\n"),
              "\"say \"\"hi\"\"\",4,4,,,,0\nplain,NA,,,,,90029\n");
}

TEST(ScoreWorkerTest, KeptColumnsComeBeforeTheResultsInTheirOrder) {
    CaseInput input;
    input.header = {"s", "unused", "x"};
    input.absentTexts = {"NA"};
    // These are header positions: x comes first, then s, which needs its quotes back because of
    // the comma. The last 3 before the empty cells is the prediction.
    input.keptColumns = {2, 0};
    EXPECT_EQ(Score(input, "\"a,b\",zzz,3\n"), "3,\"a,b\",3,,,,0\n");
}

TEST(ScoreWorkerTest, CountsGiveTheLineAndTextOfTheFirstCellOfEachKind) {
    CaseInput input;
    input.header = {"x", "s"};
    input.absentTexts = {"NA"};
    // Lines 2 to 6: the chunk starts on line 2.
    Scored scored = ScoreChunk(input, "1,a\nNA,b\n\"two\",c\n3,\nNA,x\n");
    // The counts below are indexed by position in this list, 0 for x and 1 for s, so a different
    // order must stop the test here.
    ASSERT_EQ(scored.fields, (std::vector<std::string>{"x", "s"}));
    EXPECT_EQ(scored.counts.rowsRead, 5);
    // Rows 1,a and 3, are scored; the empty s in the latter is counted as absent but does not fail
    // its row.
    EXPECT_EQ(scored.counts.rowsScored, 2);
    EXPECT_EQ(scored.counts.rowsByStatus, (std::map<long, long>{{90029, 2}, {90032, 1}}));
    EXPECT_EQ(scored.counts.absent[0].count, 2);
    EXPECT_EQ(scored.counts.absent[0].firstLine, 3);
    EXPECT_EQ(scored.counts.invalid[0].count, 1);
    EXPECT_EQ(scored.counts.invalid[0].firstLine, 4);
    EXPECT_EQ(scored.counts.invalid[0].firstText, "two") << "the cell's text, unquoted";
    EXPECT_EQ(scored.counts.absent[1].count, 1);
    EXPECT_EQ(scored.counts.absent[1].firstLine, 5);
}

TEST(ScoreWorkerTest, StrictNamesTheFirstInvalidCellBeforeALaterMalformedRow) {
    CaseInput input;
    input.file = "cases.csv";
    input.header = {"s", "x"};
    input.absentTexts = {"NA"};
    input.strict = true;
    try {
        Score(input, "a,1\nb,\"1\"x\n");
        ADD_FAILURE() << "a malformed row must stop the run";
    } catch (const CsvSyntaxError& error) {
        EXPECT_EQ(error.Line(), 3);
    }
    try {
        Score(input, "a,1\nb,oops\nc,\"2\"x\n");
        ADD_FAILURE() << "--strict must refuse the invalid cell";
    } catch (const HostError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cases.csv: line 3, column 2 (field 'x'): 'oops' is not a valid value of the "
                  "field (--strict)");
    }
}

} // namespace
