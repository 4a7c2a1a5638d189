// Writes the inputs of bench/regression_table_throughput.sh: the same two
// models over ten covariates written for each plug-in, and a CSV of N cases
// drawn from a fixed seed, so that both plug-ins score the same rows.
//   reg_linear.pmml / grm_linear.pmml: a linear regression (the general
//     regression document has no PCovMatrix, so neither computes a
//     standard error);
//   reg_softmax.pmml / grm_multinomial.pmml: three categories, softmax over
//     two linear predictors and the reference category's 0.
//
// usage: regression_table_bench_data DIR ROWS

#include "BenchCases.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kCovariates = 10;
constexpr const char* kCategories[] = {"a", "b", "c"}; // "c" is the reference

// The coefficient of covariate i (0 is the intercept) for category k.
double Beta(int k, int i) {
    return (0.5 * i - 1.25) * (k == 0 ? 0.1 : -0.07) + 0.01 * k;
}

std::string Head(const std::string& target) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<PMML xmlns=\"http://www.dmg.org/PMML-4_4\" version=\"4.4\">\n"
                       "  <DataDictionary>\n" +
                       target;
    for (int i = 1; i <= kCovariates; ++i)
        text += "    <DataField name=\"x" + std::to_string(i) +
                "\" optype=\"continuous\" dataType=\"double\"/>\n";
    return text + "  </DataDictionary>\n";
}

std::string MiningSchema() {
    std::string text = "    <MiningSchema>\n      <MiningField name=\"y\" usageType=\"target\"/>\n";
    for (int i = 1; i <= kCovariates; ++i)
        text += "      <MiningField name=\"x" + std::to_string(i) + "\"/>\n";
    return text + "    </MiningSchema>\n";
}

const std::string kContinuousTarget =
    "    <DataField name=\"y\" optype=\"continuous\" dataType=\"double\"/>\n";
const std::string kCategoricalTarget =
    "    <DataField name=\"y\" optype=\"categorical\" dataType=\"string\">\n"
    "      <Value value=\"a\"/><Value value=\"b\"/><Value value=\"c\"/>\n    </DataField>\n";

std::string RegressionTable(int k, const char* category) {
    std::string text = "    <RegressionTable intercept=\"" + BenchNumber(Beta(k, 0)) + "\"" +
                       (category ? std::string(" targetCategory=\"") + category + "\"" : "") +
                       ">\n";
    for (int i = 1; i <= kCovariates; ++i)
        text += "      <NumericPredictor name=\"x" + std::to_string(i) + "\" coefficient=\"" +
                BenchNumber(Beta(k, i)) + "\"/>\n";
    return text + "    </RegressionTable>\n";
}

void WriteRegressionTableDocuments(const std::string& dir) {
    std::ofstream(dir + "/reg_linear.pmml")
        << Head(kContinuousTarget) << "  <RegressionModel functionName=\"regression\">\n"
        << MiningSchema() << RegressionTable(0, nullptr) << "  </RegressionModel>\n</PMML>\n";
    std::ofstream(dir + "/reg_softmax.pmml")
        << Head(kCategoricalTarget)
        << "  <RegressionModel functionName=\"classification\" normalizationMethod=\"softmax\">\n"
        << MiningSchema() << RegressionTable(0, "a") << RegressionTable(1, "b")
        << "    <RegressionTable intercept=\"0\" targetCategory=\"c\"/>\n"
        << "  </RegressionModel>\n</PMML>\n";
}

std::string GeneralRegression(const char* modelType, const char* function, int categories) {
    std::string text = std::string("  <GeneralRegressionModel modelType=\"") + modelType +
                       "\" functionName=\"" + function + "\" targetVariableName=\"y\">\n" +
                       MiningSchema() + "    <ParameterList>\n";
    text += "      <Parameter name=\"(Constant)\"/>\n";
    for (int i = 1; i <= kCovariates; ++i)
        text += "      <Parameter name=\"p" + std::to_string(i) + "\"/>\n";
    text += "    </ParameterList>\n    <CovariateList>\n";
    for (int i = 1; i <= kCovariates; ++i)
        text += "      <Predictor name=\"x" + std::to_string(i) + "\"/>\n";
    text += "    </CovariateList>\n    <PPMatrix>\n";
    for (int i = 1; i <= kCovariates; ++i)
        text += "      <PPCell value=\"1\" predictorName=\"x" + std::to_string(i) +
                "\" parameterName=\"p" + std::to_string(i) + "\"/>\n";
    text += "    </PPMatrix>\n    <ParamMatrix>\n";
    for (int k = 0; k < categories; ++k)
        for (int i = 0; i <= kCovariates; ++i)
            text +=
                std::string("      <PCell ") +
                (categories > 1 ? std::string("targetCategory=\"") + kCategories[k] + "\" " : "") +
                "parameterName=\"" + (i == 0 ? "(Constant)" : "p" + std::to_string(i)) +
                "\" beta=\"" + BenchNumber(Beta(k, i)) + "\" df=\"1\"/>\n";
    return text + "    </ParamMatrix>\n  </GeneralRegressionModel>\n</PMML>\n";
}

void WriteGeneralRegressionDocuments(const std::string& dir) {
    std::ofstream(dir + "/grm_linear.pmml")
        << Head(kContinuousTarget) << GeneralRegression("regression", "regression", 1);
    std::ofstream(dir + "/grm_multinomial.pmml")
        << Head(kCategoricalTarget)
        << GeneralRegression("multinomialLogistic", "classification", 2);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR ROWS\n", argv[0]);
        return 1;
    }
    const std::string dir = argv[1];
    WriteRegressionTableDocuments(dir);
    WriteGeneralRegressionDocuments(dir);
    WriteBenchCases(dir + "/cases.csv", std::atol(argv[2]), kCovariates, 20261226);
    return 0;
}
