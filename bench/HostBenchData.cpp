// Writes the inputs of the host throughput benchmark: a linear regression
// with ten covariates, or as many as asked (PMML, with "(Constant)", a full
// PCovMatrix and modelDF) and a CSV of N cases drawn from a fixed seed, so
// that every run scores the same bytes. A thousand covariates make the
// large-document case (a 37 MB document, half a million PCovCells).
//
// usage: host_bench_data MODEL.pmml CASES.csv ROWS [COVARIATES]

#include "BenchCases.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultCovariates = 10;

void WriteModel(const std::string& path, int covariates) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<PMML xmlns=\"http://www.dmg.org/PMML-4_3\" version=\"4.3\">\n"
           "  <DataDictionary numberOfFields=\""
        << covariates + 1
        << "\">\n    <DataField name=\"y\" optype=\"continuous\" dataType=\"double\"/>\n";
    for (int i = 1; i <= covariates; ++i)
        out << "    <DataField name=\"x" << i << "\" optype=\"continuous\" dataType=\"double\"/>\n";
    out << "  </DataDictionary>\n"
           "  <GeneralRegressionModel modelType=\"regression\" functionName=\"regression\" "
           "targetVariableName=\"y\" modelDF=\"990\">\n    <MiningSchema>\n"
           "      <MiningField name=\"y\" usageType=\"target\"/>\n";
    for (int i = 1; i <= covariates; ++i)
        out << "      <MiningField name=\"x" << i << "\"/>\n";
    out << "    </MiningSchema>\n    <ParameterList>\n      <Parameter name=\"(Constant)\"/>\n";
    for (int i = 1; i <= covariates; ++i)
        out << "      <Parameter name=\"p" << i << "\"/>\n";
    out << "    </ParameterList>\n    <CovariateList>\n";
    for (int i = 1; i <= covariates; ++i)
        out << "      <Predictor name=\"x" << i << "\"/>\n";
    out << "    </CovariateList>\n    <PPMatrix>\n";
    for (int i = 1; i <= covariates; ++i)
        out << "      <PPCell value=\"1\" predictorName=\"x" << i << "\" parameterName=\"p" << i
            << "\"/>\n";
    out << "    </PPMatrix>\n    <PCovMatrix>\n";
    // Diagonally dominant, hence positive definite.
    std::vector<std::string> names(static_cast<std::size_t>(covariates) + 1, "(Constant)");
    for (int i = 1; i <= covariates; ++i)
        names[i] = std::string("p").append(std::to_string(i));
    for (int r = 0; r <= covariates; ++r)
        for (int c = 0; c <= r; ++c)
            out << "      <PCovCell pRow=\"" << names[r] << "\" pCol=\"" << names[c]
                << "\" value=\"" << (r == c ? "0.05" : "0.001") << "\"/>\n";
    out << "    </PCovMatrix>\n    <ParamMatrix>\n";
    for (int i = 0; i <= covariates; ++i)
        out << "      <PCell parameterName=\"" << names[i] << "\" beta=\""
            << BenchNumber(0.5 * i - 1.25) << "\"/>\n";
    out << "    </ParamMatrix>\n  </GeneralRegressionModel>\n</PMML>\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s MODEL.pmml CASES.csv ROWS [COVARIATES]\n", argv[0]);
        return 1;
    }
    const int covariates = argc == 5 ? std::atoi(argv[4]) : kDefaultCovariates;
    if (covariates < 1) {
        std::fprintf(stderr, "%s: COVARIATES must be a whole number above 0\n", argv[0]);
        return 1;
    }
    WriteModel(argv[1], covariates);
    WriteBenchCases(argv[2], std::atol(argv[3]), covariates, 20261222);
    return 0;
}
