// The quillon binary with RegressionModel documents: the plug-in chosen by
// the document's first model element, named by check, overridden by
// --plugin, and the host's settings reaching the model.

#include "tests/support/CsvTable.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using QuillonTest::ProcessResult;
using QuillonTest::RunProcess;

// Namespace-scope objects in one file are initialized in the order they are defined, and kLinear
// is built from this string, so it must stay above kLinear. The trailing slash lets a file name be
// appended directly.
const std::string kPublished =
    std::string(QUILLON_SOURCE_DIR) + "/tests/regression_plugin/published/";
const std::string kLinear = kPublished + "dmg_regression_linear.xml";
const std::string kGeneralRegression =
    std::string(QUILLON_SOURCE_DIR) + "/tests/derived/transformation_dictionary_lr.pmml";

// This program's own directory, so that test programs running side by side
// never share a file.
std::string WriteFile(const std::string& name, const std::string& text) {
    // The directory is created on the first call and kept until the program ends, so a path
    // returned to one test stays valid while the quillon process reads it.
    static const quillon::test::ScratchDirectory scratch;
    return scratch.Write(name, text);
}

// The whole of standard output is compared, path prefix and final newline included, so an extra
// line or a changed field count fails the test.
TEST(RegressionModelCommandTest, CheckNamesThePluginThatReadTheDocument) {
    const ProcessResult run = RunProcess({QUILLON_BINARY, "check", kLinear});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kLinear + ": RegressionTableModel (model type 30), target "
                                 "number_of_claims, 3 input fields, read by libquillon_reg.so\n");
}

// Each forced mismatch has to fail inside the plug-in that was named: it looks for its own model
// element under PMML and reports the one it lacks. That message shows which plug-in really read
// the document.
TEST(RegressionModelCommandTest, ThePluginOptionOverridesTheChoice) {
    const struct {
        const char* name;
        std::string document;
        const char* plugin;
        const char* error;
    } rows[] = {
        {"RegressionModel to the general regression plug-in", kLinear, QUILLON_GRM_PLUGIN,
         "error 260402: Element PMML (line 1) has no child element GeneralRegressionModel"},
        {"GeneralRegressionModel to the regression-table plug-in", kGeneralRegression,
         QUILLON_REG_PLUGIN,
         "error 260402: Element PMML (line 2) has no child element RegressionModel"},
        // No plug-in reads a TreeModel: refused as before, by the general one.
        {"TreeModel first",
         WriteFile("regression_tree_first.pmml",
                   "<PMML version='4.4'><DataDictionary/><TreeModel/>"
                   "<RegressionModel functionName='regression'/></PMML>"),
         "", "error 260402: Element PMML (line 1) has no child element GeneralRegressionModel"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> argv{QUILLON_BINARY, "check", row.document};
        // A row with an empty plug-in text runs without the option, which leaves the choice to the
        // host. The TreeModel row depends on this.
        if (*row.plugin != '\0') {
            argv.push_back("--plugin");
            argv.push_back(row.plugin);
        }
        const ProcessResult run = RunProcess(argv);
        EXPECT_EQ(run.exitCode, 2) << row.name;
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // Whatever follows the expected text in the error output is left open.
        EXPECT_EQ(run.err.rfind(row.error, 0), 0u) << row.name << ": " << run.err;
    }
    // Naming the plug-in that suits the document must still succeed, which shows that the refusals
    // above come from the mismatch and not from the option itself.
    const ProcessResult chosen =
        RunProcess({QUILLON_BINARY, "check", kLinear, "--plugin", QUILLON_REG_PLUGIN});
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
}

TEST(RegressionModelCommandTest, HostSettingsReachTheModel) {
    // The four cases are a complete one, an undeclared category, an absent age and a second
    // complete one. By the formula below, the first gives 132.37 + 142 + 10 + 325.03 = 609.4 and
    // the last 132.37 + 213 + 20 + 41.1 = 406.47.
    const std::string cases =
        WriteFile("regression_cases.csv", "age,salary,car_location\n20,1000,street\n"
                                          "20,1000,bus\n,1000,carpark\n30,2000,carpark\n");
    // 132.37 + 7.1 age + 0.01 salary + 41.1 [carpark] + 325.03 [street]
    const struct {
        const char* name;
        std::vector<std::string> options;
        // An empty text means that the cell itself must be empty, not that the value goes
        // unchecked.
        std::vector<std::string> predicted;
        std::vector<std::string> status;
    } rows[] = {
        {"defaults", {}, {"609.4", "", "", "406.47"}, {"0", "90032", "90029", "0"}},
        // Unvalidated, "bus" is no category the table names: no term of it.
        {"--no-validation",
         {"--no-validation"},
         {"609.4", "284.37", "", "406.47"},
         {"0", "0", "90029", "0"}},
        {"two threads",
         {"--threads", "2"},
         {"609.4", "", "", "406.47"},
         {"0", "90032", "90029", "0"}},
    };
    for (const auto& row : rows) {
        std::vector<std::string> argv{QUILLON_BINARY, "score", kLinear, cases};
        argv.insert(argv.end(), row.options.begin(), row.options.end());
        const ProcessResult run = RunProcess(argv);
        // The exit code is 0 even though some cases cannot be scored: those failures appear in the
        // status column of their own row.
        ASSERT_EQ(run.exitCode, 0) << row.name << ": " << run.err;
        const QuillonTest::CsvTable table = QuillonTest::ParseCsvText(run.out);
        // The loop below indexes the expected lists by output row, so a differing row count must
        // stop the test first. The order matters too, since row i is compared with input case i,
        // with two threads as well.
        ASSERT_EQ(table.rows.size(), row.predicted.size()) << row.name;
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const std::string& got = table.rows[i][table.Column("predicted")];
            if (row.predicted[i].empty())
                EXPECT_EQ(got, "") << row.name << " row " << i;
            else
                EXPECT_NEAR(std::stod(got), std::stod(row.predicted[i]), 1e-9)
                    << row.name << " row " << i;
            EXPECT_EQ(table.rows[i][table.Column("status")], row.status[i])
                << row.name << " row " << i;
        }
    }
}

// The probability and confidence columns remain in the output with empty cells, so the column
// layout does not depend on the option.
TEST(RegressionModelCommandTest, PredictionOnlyLeavesTheProbabilitiesEmpty) {
    const std::string document = kPublished + "dmg_regression_multi_classes";
    const ProcessResult run = RunProcess(
        {QUILLON_BINARY, "score", document + ".xml", document + ".csv", "--prediction-only"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QuillonTest::CsvTable table = QuillonTest::ParseCsvText(run.out);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0][table.Column("predicted")], "professional");
    for (const char* column : {"probability(clerical)", "probability(skilled)", "confidence"})
        EXPECT_EQ(table.rows[0][table.Column(column)], "") << column;
}

} // namespace
