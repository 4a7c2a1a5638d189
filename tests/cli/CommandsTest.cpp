// quillon check, describe and score through the built binary, with real
// argument lines: results, exit codes and what reaches stderr.

#include "tests/cli/QuillonProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

using quillon::test::ProcessResult;
using quillon::test::ReadFile;
using quillon::test::RunQuillon;
using quillon::test::ScratchDirectory;

namespace {

const std::string kModel = QUILLON_SOURCE_DIR "/examples/linear.pmml";
const std::string kCases = QUILLON_SOURCE_DIR "/examples/cases.csv";
// Ends with a slash, so a fixture's file name is appended directly.
const std::string kFixtures = QUILLON_SOURCE_DIR "/tests/cli/";

// Relative difference allowed between the plug-in's sums and the ones worked
// out by hand (the order of the additions may differ).
constexpr double kRelativeTolerance = 1e-13;

// Splits at every comma and line feed without regard to quotes, so it suits output whose cells
// hold neither. Output with the input's notes in it has to be checked as text instead.
std::vector<std::vector<std::string>> ReadRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        // getline removes the LF but would leave the CR of a CRLF, so a CR at the end shows that
        // the output has the wrong line ends.
        EXPECT_TRUE(line.empty() || line.back() != '\r') << "not an LF line: " << line;
        std::vector<std::string> cells;
        std::istringstream fields(line);
        std::string cell;
        while (std::getline(fields, cell, ','))
            cells.push_back(cell);
        // getline yields no cell after a final comma: "a," would give one cell instead of two. The
        // missing empty cell is added here, so that the column counts hold.
        if (!line.empty() && line.back() == ',')
            cells.push_back("");
        rows.push_back(cells);
    }
    return rows;
}

// One expected output row; NaN stands for an empty cell.
struct Expected {
    double predicted, stddev, lower, upper;
    long status;
};

// Compares a whole output: the header, the number of rows, and then the cells of each row. The
// ASSERT macros return from this function but not from the test that called it, so a caller goes
// on after a failure here.
void ExpectRows(const std::string& csv, const std::vector<Expected>& expected,
                const std::string& label) {
    std::vector<std::vector<std::string>> rows = ReadRows(csv);
    ASSERT_EQ(rows.size(), expected.size() + 1) << label << "\n" << csv;
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"predicted", "stddev", "ci_lower", "ci_upper", "status"}))
        << label;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::vector<std::string>& cells = rows[i + 1];
        ASSERT_EQ(cells.size(), 5u) << label << " row " << i + 1;
        const double want[] = {expected[i].predicted, expected[i].stddev, expected[i].lower,
                               expected[i].upper};
        for (std::size_t c = 0; c < 4; ++c) {
            // NaN must be tested for before the comparison below: the cell is then empty, and
            // std::stod would throw on it.
            if (std::isnan(want[c])) {
                EXPECT_EQ(cells[c], "") << label << " row " << i + 1 << " column " << c + 1;
                continue;
            }
            double got = std::stod(cells[c]);
            // The allowed difference scales with the expected value, so an expected 0 would have
            // to be met exactly. That works because the comparison is "less or equal".
            EXPECT_LE(std::abs(got - want[c]), kRelativeTolerance * std::abs(want[c]))
                << label << " row " << i + 1 << " column " << c + 1 << ": " << cells[c];
        }
        EXPECT_EQ(cells[4], std::to_string(expected[i].status)) << label << " row " << i + 1;
    }
}

// Stands for an empty cell in the tables below; ExpectRows recognises it with std::isnan, since
// NaN does not compare equal even to itself.
constexpr double kEmpty = NAN;

// y = 1.5 + 2 x1 - 0.5 x2; V = C(c,c) + 2 sum C(c,j) x_j + sum C(i,j) x_i x_j;
// t = 2.17881263220249 for 12 df. Row 4 has no x2.
const std::vector<Expected> kExampleRows = {
    {2.5, 0.5310367218940701, 1.3429704821737993, 3.6570295178262007, 0},
    {1.5, 0.5, 0.41059368389875495, 2.589406316101245, 0},
    {9, 0.737563556583431, 7.392987205863824, 10.607012794136175, 0},
    {kEmpty, kEmpty, kEmpty, kEmpty, 90029},
    {-3, 0.7794228634059948, -4.698216380616417, -1.3017836193835826, 0},
};

TEST(CommandsTest, ScoresTheExample) {
    ProcessResult result = RunQuillon({"score", kModel, kCases});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Row 2 is the easiest to follow by hand: x1 and x2 are 0, so y is the intercept 1.5 and V is
    // 0.25. The standard deviation is 0.5, and the interval is 1.5 plus or minus 2.17881263220249
    // * 0.5, or about 0.4106 to 2.5894.
    ExpectRows(result.out, kExampleRows, "example");
}

TEST(CommandsTest, ScoringOptionsReachTheModel) {
    // x2 absent read as 0: y = 5.5, V = 0.25 - 0.12 + 0.16.
    const Expected absentAsZero = {5.5, 0.5385164807134505, 4.326673489172306, 6.673326510827694,
                                   0};
    struct Row {
        std::vector<std::string> options;
        Expected fourth;
    };
    // The policies "status" and "missing" end alike for this model, with empty cells and 90029.
    // "ignore" and --no-validation both let the case through, and the absent x2 then adds nothing
    // to the sum: 1.5 + 2 * 2 = 5.5.
    const Row table[] = {
        {{"--missing-policy", "status"}, kExampleRows[3]},
        {{"--missing-policy", "missing"}, kExampleRows[3]},
        {{"--missing-policy", "ignore"}, absentAsZero},
        {{"--no-validation"}, absentAsZero},
    };
    for (const Row& row : table) {
        std::vector<std::string> arguments = {"score", kModel, kCases};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        ProcessResult result = RunQuillon(arguments);
        ASSERT_EQ(result.exitCode, 0) << row.options[0] << "\n" << result.err;
        std::vector<Expected> expected = kExampleRows;
        // Row 4 is the one case with an absent value, so the other four must keep their numbers
        // whichever option is given.
        expected[3] = row.fourth;
        ExpectRows(result.out, expected, row.options[0]);
    }
}

TEST(CommandsTest, PredictionOnlyLeavesTheIntervalEmpty) {
    ProcessResult result = RunQuillon({"score", kModel, kCases, "--prediction-only"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The columns stay in place and just their cells are empty, so the header check in ExpectRows
    // holds here too. The status is still written.
    ExpectRows(result.out,
               {{2.5, kEmpty, kEmpty, kEmpty, 0},
                {1.5, kEmpty, kEmpty, kEmpty, 0},
                {9, kEmpty, kEmpty, kEmpty, 0},
                {kEmpty, kEmpty, kEmpty, kEmpty, 90029},
                {-3, kEmpty, kEmpty, kEmpty, 0}},
               "prediction only");
}

// Linear predictors of low, mid, high (declared in that order): 0, 0.5 + x,
// -1 + 2 [colour = blue].
// Row 3 has no x; it follows a scored row, whose numbers must not show.
TEST(CommandsTest, CategoricalResultsHaveAColumnPerCategory) {
    const std::string model = kFixtures + "commands_multinomial.pmml";
    const std::string cases = kFixtures + "commands_multinomial_cases.csv";
    struct Case {
        double x;
        bool blue;
        const char* predicted;
    };
    // The largest linear predictor decides the category. For x = 2 and blue they are 0, 2.5 and 1,
    // so mid wins; for x = 0 and not blue 0, 0.5 and -1, mid again; for x = -1 and blue 0, -0.5
    // and 1, so high wins.
    const Case scored[] = {{2.0, true, "mid"}, {0.0, false, "mid"}, {-1.0, true, "high"}};
    // Indexes into the output rows, where 0 is the header. Row 3 is left out because it has no
    // prediction and is checked on its own.
    const int scoredRow[] = {1, 2, 4};
    for (bool predictionOnly : {false, true}) {
        std::vector<std::string> arguments = {"score", model, cases};
        if (predictionOnly)
            arguments.emplace_back("--prediction-only");
        ProcessResult result = RunQuillon(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // The options are added after the first run, so the two runs differ in the number of
        // threads and nothing else.
        arguments.insert(arguments.end(), {"--threads", "3"});
        ProcessResult threaded = RunQuillon(arguments);
        EXPECT_EQ(threaded.out, result.out) << threaded.err;
        std::vector<std::vector<std::string>> rows = ReadRows(result.out);
        ASSERT_EQ(rows.size(), 5u) << result.out;
        EXPECT_EQ(rows[0],
                  (std::vector<std::string>{"predicted", "probability(low)", "probability(mid)",
                                            "probability(high)", "confidence", "status"}));
        EXPECT_EQ(rows[3], (std::vector<std::string>{"", "", "", "", "", "90029"}));
        for (int i = 0; i < 3; ++i) {
            const Case& c = scored[i];
            const std::vector<std::string>& cells = rows[scoredRow[i]];
            ASSERT_EQ(cells.size(), 6u) << result.out;
            EXPECT_EQ(cells[0], c.predicted) << "row " << scoredRow[i];
            EXPECT_EQ(cells[5], "0") << "row " << scoredRow[i];
            if (predictionOnly) {
                // The joined text is empty exactly when the four cells are, which covers the three
                // probabilities and the confidence in one check.
                EXPECT_EQ(cells[1] + cells[2] + cells[3] + cells[4], "") << "row " << scoredRow[i];
                continue;
            }
            const double high = std::exp(-1.0 + (c.blue ? 2.0 : 0.0));
            const double mid = std::exp(0.5 + c.x);
            // The 1.0 is low's share, exp(0). Row 1 gives high = exp(1) = 2.718 and mid = exp(2.5)
            // = 12.182, so the sum is about 15.901 and the probability of mid about 0.766.
            const double sum = high + 1.0 + mid;
            // In the order of the output columns: low, mid, high, and then the confidence, which
            // must equal the probability of the predicted category.
            const double want[] = {1.0 / sum, mid / sum, high / sum,
                                   std::string(c.predicted) == "mid" ? mid / sum : high / sum};
            for (int k = 0; k < 4; ++k)
                EXPECT_LE(std::abs(std::stod(cells[k + 1]) - want[k]), kRelativeTolerance * want[k])
                    << "row " << scoredRow[i] << " column " << k + 2;
        }
    }
}

TEST(CommandsTest, WithInputPutsTheInputColumnsFirst) {
    ProcessResult result = RunQuillon({"score", kModel, kCases, "--with-input"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Read line by line and not with ReadRows, because the note in row 2 has a comma inside its
    // quotes and would be split in two.
    std::istringstream lines(result.out);
    std::string header, first, second, third, fourth, fifth;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    std::getline(lines, third);
    std::getline(lines, fourth);
    std::getline(lines, fifth);
    EXPECT_EQ(header, "id,x1,x2,note,predicted,stddev,ci_lower,ci_upper,status");
    // The note must come back with its quotes, or its comma would shift the columns after it. Row
    // 5 checks the same for doubled quotes.
    EXPECT_EQ(second.rfind("2,0,0,\"all zero, intercept only\",1.5,0.5,", 0), 0u) << second;
    // The first empty cell is the absent x2 from the input; the four before the status are the
    // prediction, its deviation and the interval.
    EXPECT_EQ(fourth, "4,2,,x2 missing,,,,,90029");
    EXPECT_EQ(fifth.rfind("5,-1.25,4,\"quoted \"\"note\"\"\",-3,", 0), 0u) << fifth;
}

TEST(CommandsTest, NaOptionsReplaceTheAbsentTexts) {
    // Without validation an absent x2 counts as 0 (y = 5.5), while a text
    // that no number spells does not.
    ScratchDirectory scratch;
    std::string cases = scratch.Write("na.csv", "x1,x2\n2,NA\n2,-\n2,?\n2,\n");
    struct Row {
        std::vector<std::string> options;
        std::vector<bool> absent; // per row: read as absent
    };
    // NA counts as absent by default. The first --na takes its place, so NA becomes a text that
    // spells no number, and a repeated --na adds to the list. The empty cell in the last row is
    // absent whatever the options say.
    const Row table[] = {
        {{}, {true, false, false, true}},
        {{"--na", "-"}, {false, true, false, true}},
        {{"--na", "-", "--na", "?"}, {false, true, true, true}},
    };
    for (const Row& row : table) {
        std::vector<std::string> arguments = {"score", kModel, cases, "--no-validation",
                                              "--prediction-only"};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        ProcessResult result = RunQuillon(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::vector<std::vector<std::string>> rows = ReadRows(result.out);
        ASSERT_EQ(rows.size(), row.absent.size() + 1) << result.out;
        for (std::size_t i = 0; i < row.absent.size(); ++i)
            EXPECT_EQ(rows[i + 1][0] == "5.5", row.absent[i])
                << row.options.size() << " options, row " << i + 1;
    }
}

TEST(CommandsTest, StandardInputIsTheDefault) {
    ProcessResult fromFile = RunQuillon({"score", kModel, kCases});
    // The second argument of RunQuillon supplies the standard input. Leaving out the case file and
    // naming it "-" must both give the same bytes as naming the file.
    ProcessResult fromStdin = RunQuillon({"score", kModel}, kCases);
    ProcessResult fromDash = RunQuillon({"score", kModel, "-"}, kCases);
    EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
    EXPECT_EQ(fromStdin.out, fromFile.out);
    EXPECT_EQ(fromDash.out, fromFile.out);
}

TEST(CommandsTest, CheckAndDescribeReadTheModel) {
    ProcessResult check = RunQuillon({"check", kModel});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    // The whole line is compared, so the path must appear as it was typed and nothing else may
    // reach stdout.
    EXPECT_EQ(check.out,
              kModel + ": LRModel (model type 3), target y, 2 input fields, read by libquillon_grm.so\n");
    ProcessResult describe = RunQuillon({"describe", kModel});
    EXPECT_EQ(describe.exitCode, 0) << describe.err;
    EXPECT_NE(describe.out.find("Begin display of LRModel"), std::string::npos) << describe.out;
    EXPECT_NE(describe.out.find("End display of LRModel"), std::string::npos) << describe.out;
}

TEST(CommandsTest, RefusedDocumentPrintsItsErrorCode) {
    for (const char* command : {"check", "describe", "score"}) {
        ProcessResult result =
            RunQuillon({command, kFixtures + "commands_unknown_model_type.pmml"}, kCases);
        // Exit code 2 is for a document that is refused, as opposed to 1 for a wrong command line
        // and 3 for a file that cannot be used.
        EXPECT_EQ(result.exitCode, 2) << command;
        EXPECT_EQ(result.err.rfind("error 260153: ", 0), 0u) << command << ": " << result.err;
        EXPECT_NE(result.err.find("treeOfLife"), std::string::npos)
            << command << ": " << result.err;
        // For score this means that no header row is written before the document has been
        // accepted.
        EXPECT_EQ(result.out, "") << command;
    }
}

TEST(CommandsTest, InputAndOutputFaultsNameTheFile) {
    ScratchDirectory scratch;
    std::string malformed = scratch.Write("bad.csv", "x1,x2\n1,2\n3,\"4\"x\n5,6\n");
    std::string narrow = scratch.Write("narrow.csv", "x1,x2\n1,2\n3\n");
    std::string empty = scratch.Write("empty.csv", "");
    std::string blankHeader = scratch.Write("blank.csv", "\n1,2\n");
    std::string twice = scratch.Write("twice.csv", "x1,x2,x1\n1,2,3\n");
    // A directory exists but cannot serve as a file, so its message differs from the one for a
    // missing path: "cannot read" for an input and "cannot replace" for the output.
    std::string directory = scratch.Path("directory");
    std::filesystem::create_directory(directory);
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        std::string message; // must appear on stderr
    };
    const Row table[] = {
        {"missing model",
         {"check", scratch.Path("none.pmml")},
         scratch.Path("none.pmml") + ": cannot open"},
        {"missing cases",
         {"score", kModel, scratch.Path("none.csv")},
         scratch.Path("none.csv") + ": cannot open"},
        {"missing plug-in",
         {"check", kModel, "--plugin", scratch.Path("none.so")},
         scratch.Path("none.so")},
        {"malformed row", {"score", kModel, malformed}, malformed + ": line 3, column 2: "},
        {"short row",
         {"score", kModel, narrow},
         narrow + ": line 3, column 2: the row has 1 fields"},
        {"empty input", {"score", kModel, empty}, empty + ": no header row"},
        {"blank header",
         {"score", kModel, blankHeader},
         blankHeader + ": line 1: the header row is empty"},
        {"field in two columns",
         {"score", kModel, twice},
         twice + ": line 1, column 3: the field x1"},
        {"output directory missing",
         {"score", kModel, kCases, "-o", scratch.Path("no/out.csv")},
         scratch.Path("no/out.csv")},
        {"model is a directory", {"check", directory}, directory + ": cannot read"},
        {"cases are a directory", {"score", kModel, directory}, directory + ": cannot read"},
        {"output is a directory",
         {"score", kModel, kCases, "-o", directory},
         directory + ": cannot replace"},
        {"unwritable trace",
         {"check", kModel, "--trace", scratch.Path("no/trace.txt")},
         scratch.Path("no/trace.txt")},
    };
    for (const Row& row : table) {
        ProcessResult result = RunQuillon(row.arguments);
        EXPECT_EQ(result.exitCode, 3) << row.name << "\n" << result.err;
        EXPECT_NE(result.err.find(row.message), std::string::npos) << row.name << "\n"
                                                                   << result.err;
    }
}

TEST(CommandsTest, UsageErrorsExitWithOne) {
    // In order: no command, an unknown command, no model, an option that belongs to another
    // command, two bad thread counts, an unknown policy, an unknown option, and one file too many.
    const std::vector<std::vector<std::string>> table = {
        {},
        {"rescore", kModel},
        {"score"},
        {"check", kModel, "--threads", "2"},
        {"score", kModel, "--threads", "-1"},
        {"score", kModel, "--threads", "many"},
        {"score", kModel, "--missing-policy", "sometimes"},
        {"score", kModel, "--frobnicate"},
        {"score", kModel, kCases, "extra.csv"},
    };
    for (const std::vector<std::string>& arguments : table) {
        ProcessResult result = RunQuillon(arguments);
        // The first row of the table is empty, so arguments[0] may not be read for it.
        std::string line = arguments.empty() ? "(none)" : arguments[0] + " ...";
        EXPECT_EQ(result.exitCode, 1) << line << "\n" << result.err;
        EXPECT_NE(result.err, "") << line;
    }
    EXPECT_EQ(RunQuillon({"--help"}).exitCode, 0);
}

// Many rows with absent, refused and quoted cells (with line breaks inside
// quotes when asked), so that every thread gets chunks of each kind.
std::string ManyCases(int rows, bool quotedLineBreaks = false) {
    // The columns stand in another order than in the example, with x2 before x1, so scoring has to
    // find them by name.
    std::string csv = "note,x2,x1\r\n";
    for (int i = 0; i < rows; ++i) {
        // The test for 97 comes first: i = 0 gives an absent x1, although 89 divides it too, and i
        // = 89 gives "oops". Other rows get a number, such as 37.000000 for i = 100.
        std::string x1 = i % 97 == 0 ? "" : i % 89 == 0 ? "oops" : std::to_string(i % 1000 * 0.37);
        std::string note = std::string(i % 5 == 0 ? "\"row, " : "\"r").append(std::to_string(i));
        if (quotedLineBreaks && i % 7 == 0)
            note.append("\nsecond line");
        // The closing quote comes last, so that it encloses the line break as well. With line
        // breaks on, i = 7 gives "r7, a line feed and second line"; i = 5 gives "row, 5", whose
        // comma is part of the cell.
        note.append("\"");
        csv.append(note)
            .append(",")
            .append(std::to_string(i % 13 - 6))
            .append(",")
            .append(x1)
            .append("\r\n");
    }
    return csv;
}

// Counts CRLF pairs, the header's included. A lone LF inside a quoted cell is not counted, so the
// result is right just for output written with --crlf.
std::size_t CountRows(const std::string& csv) {
    std::size_t rows = 0;
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2))
        ++rows;
    return rows;
}

TEST(CommandsTest, ThreadsGiveTheSameBytesInTheSameOrder) {
    ScratchDirectory scratch;
    std::string cases = scratch.Write("many.csv", ManyCases(60000, true));
    // CRLF line ends tell the rows from the line breaks inside quoted cells.
    ProcessResult one =
        RunQuillon({"score", kModel, cases, "--with-input", "--crlf", "--threads", "1"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(CountRows(one.out), 60001u);
    // Row i = 7 has a line break inside its quotes. It must stay a bare LF although --crlf is
    // given, since that option concerns the ends of rows.
    EXPECT_NE(one.out.find("\"r7\nsecond line\","), std::string::npos);
    for (const char* threads : {"3", "4"}) {
        ProcessResult many =
            RunQuillon({"score", kModel, cases, "--with-input", "--crlf", "--threads", threads});
        EXPECT_EQ(many.exitCode, 0) << many.err;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two outputs of 60001 rows
        // each.
        EXPECT_TRUE(many.out == one.out) << threads << " threads differ";
        // Counts and first lines merge across threads to the same summary.
        EXPECT_EQ(many.err, one.err) << threads << " threads";
    }
}

TEST(CommandsTest, OutputFileAppearsOnlyWhenComplete) {
    ScratchDirectory scratch;
    // The target exists beforehand, so the test can tell a file left alone from one that was
    // emptied or partly written.
    std::string target = scratch.Write("out.csv", "old results\n");
    // The fault comes far beyond the first chunks, after output was written.
    std::string bad = ManyCases(40000) + "1,2,\"3\n";
    std::string cases = scratch.Write("many.csv", bad);
    ProcessResult failed = RunQuillon({"score", kModel, cases, "-o", target, "--threads", "4"});
    EXPECT_EQ(failed.exitCode, 3) << failed.err;
    EXPECT_NE(failed.err.find("line 40002"), std::string::npos) << failed.err;
    EXPECT_EQ(ReadFile(target), "old results\n");
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path("")))
        entries += entry.is_regular_file() ? 1 : 0;
    // The two files are out.csv and many.csv, both written by this test; a partial output left in
    // the directory would be a third.
    EXPECT_EQ(entries, 2u) << "a temporary file was left behind";

    ProcessResult done = RunQuillon({"score", kModel, kCases, "-o", target});
    EXPECT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(done.out, "");
    // After a complete run the old content is gone, and the file holds the same bytes that stdout
    // gets without -o.
    EXPECT_EQ(ReadFile(target), RunQuillon({"score", kModel, kCases}).out);
}

TEST(CommandsTest, TraceGoesToItsFile) {
    ScratchDirectory scratch;
    std::string trace = scratch.Path("trace.txt");
    ProcessResult result = RunQuillon({"check", kModel, "--trace", trace});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(
        ReadFile(trace).find("Entry:MCQuillon_931::GeneralRegressionTranslator::ParseFromTree"),
        std::string::npos)
        << ReadFile(trace);
}

// A few rows are one chunk: the threads that get none must not translate
// the document again (a large document costs a translation per scorer).
TEST(CommandsTest, ThreadsWithoutRowsDoNotTranslateTheDocumentAgain) {
    ScratchDirectory scratch;
    std::string trace = scratch.Path("trace.txt");
    ProcessResult result =
        RunQuillon({"score", kModel, kCases, "--threads", "8", "--trace", trace});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string text = ReadFile(trace);
    const std::string entry = "Entry:MCQuillon_931::GeneralRegressionTranslator::ParseFromTree";
    const std::size_t first = text.find(entry);
    ASSERT_NE(first, std::string::npos) << text;
    // The search goes on behind the first entry and must find nothing, which together with the
    // check above means exactly one translation for eight threads.
    EXPECT_EQ(text.find(entry, first + entry.size()), std::string::npos) << text;
    EXPECT_EQ(result.out, RunQuillon({"score", kModel, kCases}).out);
}

} // namespace
