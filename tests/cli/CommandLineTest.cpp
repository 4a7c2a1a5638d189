// The small things of the command line through the built binary: --version,
// help texts that explain the policies, a hint for a mistyped command, and
// --progress / --no-progress.

#include "tests/cli/QuillonProcess.h"

#include <gtest/gtest.h>

#include <regex>

using quillon::test::ProcessResult;
using quillon::test::RunQuillon;

namespace {

// The macro must expand to a string literal, because it is joined to the path at compile time. The
// paths then do not depend on the directory the test is started from.
const std::string kModel = QUILLON_SOURCE_DIR "/examples/linear.pmml";
const std::string kCases = QUILLON_SOURCE_DIR "/examples/cases.csv";

TEST(CommandLineTest, VersionNamesToolPluginAndXerces) {
    ProcessResult result = RunQuillon({"--version"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The pattern is anchored at both ends, so an extra line, a missing one or another order of
    // the two plug-ins fails. The plug-in paths must start with a slash.
    EXPECT_TRUE(std::regex_search(
        result.out, std::regex("^quillon [0-9]+\\.[0-9]+\\.[0-9]+\n"
                               "plug-in /[^ ]*libquillon_grm\\.so [0-9]+\\.[0-9]+\\.[0-9]+\n"
                               "plug-in /[^ ]*libquillon_reg\\.so [0-9]+\\.[0-9]+\\.[0-9]+\n"
                               "Xerces-C\\+\\+ [0-9]+\\.[0-9]+\\.[0-9]+\n$")))
        << result.out;
    // Exit code 1 marks a usage error. A plug-in file that cannot be loaded by a command gives 3
    // instead, so this also shows that the path was not tried.
    ProcessResult missing = RunQuillon({"--version", "--plugin", "/nonexistent/plugin.so"});
    EXPECT_EQ(missing.exitCode, 1) << "--plugin belongs to the commands";
}

TEST(CommandLineTest, PolicyHelpIsWords) {
    ProcessResult result = RunQuillon({"score", "--help"});
    EXPECT_EQ(result.exitCode, 0);
    // The runs of blanks are part of the match, so a change to the column layout of the help
    // breaks this test as well as a change of words.
    for (const char* text :
         {"substitute  replace it by the document's replacement value",
          "missing     the case gets no prediction and status 90029",
          "status      the case gets status 90029", "ignore      no test for absent values"})
        EXPECT_NE(result.out.find(text), std::string::npos) << text << "\n" << result.out;
    EXPECT_EQ(result.out.find("->"), std::string::npos) << "CLI11's mapping syntax shows";
}

TEST(CommandLineTest, MistypedCommandGetsAHint) {
    struct Row {
        std::string typed;
        std::string message;
    };
    // The first three are a letter or two away from a real command and get a single suggestion.
    // The last resembles none, so the message lists the commands instead.
    const Row table[] = {
        {"scor", "unknown command 'scor'; did you mean 'score'?"},
        {"chekc", "unknown command 'chekc'; did you mean 'check'?"},
        {"descibe", "unknown command 'descibe'; did you mean 'describe'?"},
        {"frobnicate", "unknown command 'frobnicate'; the commands are check, describe and score"},
    };
    for (const Row& row : table) {
        ProcessResult result = RunQuillon({row.typed, kModel});
        EXPECT_EQ(result.exitCode, 1) << row.typed;
        // rfind with position 0 can match at the very start and nowhere else, so the message must
        // open stderr.
        EXPECT_EQ(result.err.rfind(row.message, 0), 0u) << row.typed << "\n" << result.err;
    }
}

TEST(CommandLineTest, ProgressCanBeForcedOnOrOff) {
    // stderr is a file here, so the line is off unless forced on.
    struct Row {
        std::vector<std::string> options;
        bool shown;
    };
    const Row table[] = {{{}, false}, {{"--progress"}, true}, {{"--no-progress"}, false}};
    for (const Row& row : table) {
        // --quiet is given in each run, so the second row also shows that --progress still works
        // beside it. The count of 5 includes the case that gets no prediction.
        std::vector<std::string> arguments = {"score", kModel, kCases, "--quiet"};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        ProcessResult result = RunQuillon(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err.find("5 rows scored") != std::string::npos, row.shown)
            << row.options.size() << "\n"
            << result.err;
    }
    // The two options exclude each other: giving both is a usage error, not a matter of which
    // comes last.
    EXPECT_EQ(RunQuillon({"score", kModel, kCases, "--progress", "--no-progress"}).exitCode, 1);
}

} // namespace
