// What quillon says about its input on stderr: model fields without a
// column (with the header name meant), a probable wrong delimiter, the
// summary after the run, --quiet, and --strict refusing the input.

#include "tests/cli/QuillonProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

using quillon::test::ProcessResult;
using quillon::test::ReadFile;
using quillon::test::RunQuillon;
using quillon::test::ScratchDirectory;

namespace {

const std::string kLinear = QUILLON_SOURCE_DIR "/examples/linear.pmml";
const std::string kMultinomial = QUILLON_SOURCE_DIR "/tests/cli/commands_multinomial.pmml";

struct Report {
    const char* name;
    std::string model;
    std::string cases;
    std::vector<std::string> lines; // each must be a line of stderr
};

bool HasLine(const std::string& err, const std::string& line) {
    return ("\n" + err).find("\n" + line + "\n") != std::string::npos;
}

TEST(InputReportTest, ProblemsAreSaidOnStandardError) {
    const Report table[] = {
        {"header in other letter case and blanks",
         kLinear,
         "X1, x2 \n1,2\n",
         {"quillon: @: field 'x1' has no column; did you mean 'X1'?",
          "quillon: @: field 'x2' has no column; did you mean ' x2 '?",
          "quillon: 1 row read, 0 scored",
          "quillon: 1 row with status 90029: a predictor value is absent or invalid"}},
        {"a column nobody meant gets no hint",
         kLinear,
         "x1,weight\n1,2\n",
         {"quillon: @: field 'x2' has no column"}},
        {"semicolons",
         kLinear,
         "x1;x2\n1;2\n",
         {"quillon: @: line 1: the header is one column holding ';' and no ',': probably the "
          "wrong delimiter (try --delimiter ';')"}},
        {"tabs",
         kLinear,
         "x1\tx2\n1\t2\n",
         {"quillon: @: line 1: the header is one column holding a tab and no ',': probably the "
          "wrong delimiter (try --delimiter '\\t')"}},
        {"absent and invalid cells, first line of each",
         kLinear,
         "x1,x2\n1,abc\n2,\n3,4\nNA,zz\n",
         {"quillon: 4 rows read, 1 scored",
          "quillon: 1 row with status 90029: a predictor value is absent or invalid",
          "quillon: 2 rows with status 90032: a predictor value is invalid",
          "quillon: field 'x1': 1 absent (first on line 5)",
          "quillon: field 'x2': 1 absent (first on line 3), 2 invalid (first on line 2: 'abc')"}},
        {"unknown category and blanks around one",
         kMultinomial,
         "x,colour\n1,green\n2, blue\n3,blue\n",
         {"quillon: 3 rows read, 1 scored",
          "quillon: field 'colour': 2 invalid (first on line 2: 'green')"}},
    };
    ScratchDirectory scratch;
    for (const Report& row : table) {
        std::string cases = scratch.Write("cases.csv", row.cases);
        ProcessResult result = RunQuillon({"score", row.model, cases});
        EXPECT_EQ(result.exitCode, 0) << row.name << "\n" << result.err;
        for (std::string line : row.lines) {
            if (std::size_t at = line.find('@'); at != std::string::npos)
                line.replace(at, 1, cases);
            EXPECT_TRUE(HasLine(result.err, line)) << row.name << ": no line\n"
                                                   << line << "\nin\n"
                                                   << result.err;
        }
        ProcessResult quiet = RunQuillon({"score", row.model, cases, "--quiet"});
        EXPECT_EQ(quiet.err, "") << row.name;
        EXPECT_EQ(quiet.out, result.out) << row.name;
    }
}

TEST(InputReportTest, NumbersMeetTheFieldsDeclarations) {
    ScratchDirectory scratch;
    const std::string model = QUILLON_SOURCE_DIR "/tests/support/linear_declared_x1.pmml";
    std::string cases = scratch.Write("cases.csv", "x1,x2\n1,2\n-5,2\n-999,2\n12,2\n");
    ProcessResult result = RunQuillon({"score", model, cases});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(HasLine(result.err,
                        "quillon: field 'x1': 1 absent (first on line 4), 2 invalid (first on "
                        "line 3: '-5')"))
        << result.err;
}

TEST(InputReportTest, CleanRunSaysOnlyTheCounts) {
    ScratchDirectory scratch;
    std::string cases = scratch.Write("cases.csv", "x1,x2\n1,2\n3,4\n");
    ProcessResult result = RunQuillon({"score", kLinear, cases});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "quillon: 2 rows read, 2 scored\n");
}

TEST(InputReportTest, StrictRefusesTheInputAndWritesNothing) {
    ScratchDirectory scratch;
    struct Row {
        const char* name;
        std::string model;
        std::string cases;
        std::string message; // @ stands for the cases file
    };
    const Row table[] = {
        {"a field without a column", kLinear, "x1,X2\n1,2\n",
         "@: field 'x2' has no column; did you mean 'X2'?"},
        {"a number that does not convert", kLinear, "x1,x2\n1,2\n3,abc\n",
         "@: line 3, column 2 (field 'x2'): 'abc' is not a valid value of the field"},
        {"an unknown category", kMultinomial, "colour,x\nred,1\n\"blue \",2\n",
         "@: line 3, column 1 (field 'colour'): 'blue ' is not a valid value of the field"},
    };
    for (const Row& row : table) {
        std::string cases = scratch.Write("cases.csv", row.cases);
        std::string message = row.message;
        message.replace(message.find('@'), 1, cases);
        ProcessResult toStdout = RunQuillon({"score", row.model, cases, "--strict"});
        EXPECT_EQ(toStdout.exitCode, 3) << row.name << "\n" << toStdout.err;
        EXPECT_EQ(toStdout.out, "") << row.name;
        EXPECT_NE(toStdout.err.find(message), std::string::npos) << row.name << "\n"
                                                                 << toStdout.err;
        std::string target = scratch.Write("out.csv", "old\n");
        ProcessResult toFile = RunQuillon({"score", row.model, cases, "--strict", "-o", target});
        EXPECT_EQ(toFile.exitCode, 3) << row.name;
        EXPECT_EQ(ReadFile(target), "old\n") << row.name;
    }
}

} // namespace
