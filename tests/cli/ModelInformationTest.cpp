// What quillon says about a model's results through the built binary:
// describe --fields (text and JSON), uncertainty cells left empty when the
// document cannot support them, and category columns in declared order.

#include "tests/cli/QuillonProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using quillon::test::ProcessResult;
using quillon::test::ReadFile;
using quillon::test::RunQuillon;
using quillon::test::ScratchDirectory;

namespace {

const std::string kLinear = QUILLON_SOURCE_DIR "/examples/linear.pmml";
const std::string kCases = QUILLON_SOURCE_DIR "/examples/cases.csv";
const std::string kMultinomial = QUILLON_SOURCE_DIR "/tests/cli/commands_multinomial.pmml";
const std::string kOrdinal =
    QUILLON_SOURCE_DIR "/tests/families/ordinal_model_fitted_logit_ordinal.pmml";
const std::string kOrdinalCases =
    QUILLON_SOURCE_DIR "/tests/families/ordinal_model_fitted_input.csv";

std::string Without(std::string text, const std::regex& part) {
    std::string changed = std::regex_replace(text, part, "");
    EXPECT_NE(changed, text) << "the fixture lost nothing";
    return changed;
}

// A Cox model's end time field has the time role, and a RegressionModel
// says what it is: before, its family and link read "unknown" and its
// prediction was called a survival probability.
TEST(ModelInformationTest, FieldsOfCoxAndRegressionTableModels) {
    const std::string tests = QUILLON_SOURCE_DIR "/tests/";
    struct Row {
        std::string document;
        std::vector<std::string> lines;
    };
    const Row table[] = {
        {tests + "families/cox_model_fitted_coxph_strata.pmml",
         {"family: Cox regression\n", "link: none\n", "  time: number, continuous, time\n",
          "  sex: string, nominal, stratum; categories: 1, 2\n"}},
        {tests + "regression_plugin/fitted/regression_model_fitted_lm.pmml",
         {"family: regression model (regression tables)\n", "link: none\n",
          "  predicted: the predicted value of 'y'\n"}},
        {tests + "regression_plugin/fitted/regression_model_fitted_multinom.pmml",
         {"link: softmax\n", "  predicted: the predicted category of 'kind' (the most probable one)\n"}},
    };
    for (const Row& row : table) {
        ProcessResult result = RunQuillon({"describe", row.document, "--fields"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        for (const std::string& line : row.lines)
            EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
    }
}

TEST(ModelInformationTest, FieldsTellWhatToFeedAndWhatComesBack) {
    ProcessResult linear = RunQuillon({"describe", kLinear, "--fields"});
    EXPECT_EQ(linear.exitCode, 0) << linear.err;
    for (const char* line :
         {"family: linear regression\n", "link: identity\n", "target: y: number, continuous\n",
          "  x1: number, continuous, covariate\n",
          "  stddev: the standard error of the predicted value\n", "  status: 0 for a scored case"})
        EXPECT_NE(linear.out.find(line), std::string::npos) << line << "\n" << linear.out;

    ProcessResult multinomial = RunQuillon({"describe", kMultinomial, "--fields"});
    EXPECT_EQ(multinomial.exitCode, 0) << multinomial.err;
    for (const char* line : {"family: multinomial logistic regression\n",
                             "target: y: string, nominal; categories: low, mid, high\n",
                             "  colour: string, nominal, factor; categories: red, blue\n",
                             "  probability(mid): the probability of category 'mid'\n"})
        EXPECT_NE(multinomial.out.find(line), std::string::npos) << line << "\n" << multinomial.out;

    ProcessResult ordinal = RunQuillon({"describe", kOrdinal, "--fields", "--json"});
    EXPECT_EQ(ordinal.exitCode, 0) << ordinal.err;
    for (const char* part :
         {"{\"family\": \"ordinal multinomial regression\", \"link\": \"cumulative logit\", ",
          "\"target\": {\"name\": \"y\", \"type\": \"string\", \"measure\": \"ordinal\", "
          "\"categories\": [\"low\", \"mid\", \"high\", \"top\"]}",
          "{\"name\": \"g\", \"type\": \"string\", \"measure\": \"nominal\", \"role\": "
          "\"factor\", \"categories\": [\"a\", \"b\", \"c\"]}",
          "{\"column\": \"probability(top)\", \"meaning\": \"the probability of category 'top'\"}"})
        EXPECT_NE(ordinal.out.find(part), std::string::npos) << part << "\n" << ordinal.out;
    EXPECT_EQ(ordinal.out.substr(ordinal.out.size() - 3), "]}\n");

    ProcessResult dump = RunQuillon({"describe", kLinear});
    EXPECT_NE(dump.out.find("Begin display of LRModel"), std::string::npos) << dump.out;
    EXPECT_EQ(RunQuillon({"describe", kLinear, "--json"}).exitCode, 1) << "--json needs --fields";
}

TEST(ModelInformationTest, UncertaintyIsEmptyWhenTheDocumentCannotSupportIt) {
    ScratchDirectory scratch;
    const std::string original = ReadFile(kLinear);
    std::string noCovariance = scratch.Write(
        "no_covariance.pmml", Without(original, std::regex("<PCovMatrix>[^]*</PCovMatrix>")));
    std::string noDf =
        scratch.Write("no_df.pmml", Without(original, std::regex(" modelDF=\"12\"")));
    struct Row {
        const char* name;
        std::string model;
        std::string firstRow; // cases.csv's first row: x1 = 1, x2 = 2
        std::string err;
    };
    const Row table[] = {
        {"complete", kLinear, "2.5,0.5310367218940701,1.3429704821737993,3.6570295178262007,0", ""},
        {"no covariance matrix", noCovariance, "2.5,,,,0", ""},
        {"no degrees of freedom", noDf, "2.5,0.5310367218940701,,,0",
         "quillon: " + noDf +
             ": the document gives no degrees of freedom (modelDF), so the 95% interval cannot "
             "be formed: ci_lower and ci_upper are empty\n"},
    };
    for (const Row& row : table) {
        ProcessResult result = RunQuillon({"score", row.model, kCases});
        EXPECT_EQ(result.exitCode, 0) << row.name << "\n" << result.err;
        std::size_t first = result.out.find('\n') + 1;
        EXPECT_EQ(result.out.substr(first, result.out.find('\n', first) - first), row.firstRow)
            << row.name;
        std::string said = result.err.substr(0, result.err.find("quillon: 5 rows read"));
        EXPECT_EQ(said, row.err) << row.name;
        ProcessResult described = RunQuillon({"describe", row.model, "--fields"});
        EXPECT_EQ(described.out.find("empty: ") != std::string::npos,
                  row.firstRow.find(",,") != std::string::npos)
            << row.name << "\n"
            << described.out;
    }
}

TEST(ModelInformationTest, ProbabilityColumnsFollowTheDeclaredOrder) {
    ProcessResult result = RunQuillon({"score", kOrdinal, kOrdinalCases, "--quiet"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "predicted,probability(low),probability(mid),probability(high),probability(top),"
              "confidence,status");
}

} // namespace
