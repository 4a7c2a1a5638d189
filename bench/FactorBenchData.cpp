// Writes a general linear model of one factor with N levels (PMML, "L1" to
// "LN" declared as the field's Values, one parameter per level but the last,
// an intercept and the full PCovMatrix of those N parameters) and a CSV of
// cases that cycle through the levels, so that reading and scoring a model
// with many categories can be timed. A thousand levels make a document of
// half a million PCovCells.
//
// usage: factor_bench_data MODEL.pmml CASES.csv ROWS [LEVELS]

#include "BenchCases.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultLevels = 1000;

std::string Level(int index) {
    return "L" + std::to_string(index);
}

void WriteHead(std::ostream& out, int levels) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<PMML xmlns=\"http://www.dmg.org/PMML-4_3\" version=\"4.3\">\n"
           "  <DataDictionary numberOfFields=\"2\">\n"
           "    <DataField name=\"y\" optype=\"continuous\" dataType=\"double\"/>\n"
           "    <DataField name=\"f\" optype=\"categorical\" dataType=\"string\">\n";
    for (int i = 1; i <= levels; ++i)
        out << "      <Value value=\"" << Level(i) << "\"/>\n";
    out << "    </DataField>\n  </DataDictionary>\n"
           "  <GeneralRegressionModel modelType=\"generalLinear\" functionName=\"regression\" "
           "targetVariableName=\"y\" modelDF=\""
        << levels << "\">\n    <MiningSchema>\n"
        << "      <MiningField name=\"y\" usageType=\"target\"/>\n"
           "      <MiningField name=\"f\"/>\n    </MiningSchema>\n";
}

// p0 is the intercept, pi the effect of level i; the last level is the
// reference and has no parameter.
void WriteDesign(std::ostream& out, int levels) {
    out << "    <ParameterList>\n      <Parameter name=\"p0\" label=\"Intercept\"/>\n";
    for (int i = 1; i < levels; ++i)
        out << "      <Parameter name=\"p" << i << "\" label=\"[f=" << Level(i) << "]\"/>\n";
    out << "    </ParameterList>\n    <FactorList>\n      <Predictor name=\"f\"/>\n"
           "    </FactorList>\n    <PPMatrix>\n";
    for (int i = 1; i < levels; ++i)
        out << "      <PPCell value=\"" << Level(i) << "\" predictorName=\"f\" parameterName=\"p"
            << i << "\"/>\n";
    out << "    </PPMatrix>\n    <ParamMatrix>\n";
    for (int i = 0; i < levels; ++i)
        out << "      <PCell parameterName=\"p" << i << "\" beta=\"" << BenchNumber(0.01 * i - 2.5)
            << "\" df=\"1\"/>\n";
    out << "    </ParamMatrix>\n";
}

void WriteCovariance(std::ostream& out, int levels) {
    out << "    <PCovMatrix>\n";
    // Diagonally dominant, hence positive definite.
    for (int r = 0; r < levels; ++r)
        for (int c = 0; c <= r; ++c)
            out << "      <PCovCell pRow=\"p" << r << "\" pCol=\"p" << c << "\" value=\""
                << (r == c ? "0.05" : "0.00001") << "\"/>\n";
    out << "    </PCovMatrix>\n";
}

void WriteModel(const std::string& path, int levels) {
    std::ofstream out(path);
    WriteHead(out, levels);
    WriteDesign(out, levels);
    WriteCovariance(out, levels);
    out << "  </GeneralRegressionModel>\n</PMML>\n";
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

void WriteCases(const std::string& path, long rows, int levels) {
    std::ofstream out(path);
    out << "f\n";
    for (long row = 0; row < rows; ++row)
        out << Level(static_cast<int>((row * 7919) % levels) + 1) << '\n';
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s MODEL.pmml CASES.csv ROWS [LEVELS]\n", argv[0]);
        return 1;
    }
    const int levels = argc == 5 ? std::atoi(argv[4]) : kDefaultLevels;
    if (levels < 2) {
        std::fprintf(stderr, "%s: LEVELS must be a whole number above 1\n", argv[0]);
        return 1;
    }
    WriteModel(argv[1], levels);
    WriteCases(argv[2], std::atol(argv[3]), levels);
    return 0;
}
