// Reading speed of the PMML GeneralRegressionModel reader: ParseFromTree of
// a linear regression with N covariates and a full (N+1)x(N+1) covariance
// matrix, on a DOM parsed once by a plain Xerces parser; and the whole read
// as the host and the library do it (the safe parser, which keeps the large
// tables' cells out of the DOM, then ParseFromTree); and ParseFromTree
// alone on a DOM the safe parser read once, which is what each further
// scorer of a library Model costs. Scoring speed is measured elsewhere.

#include "core_interface/models/ScoreModel.h"
#include "core_interface/xml/SafeXmlParser.h"
#include "plugin/GeneralRegressionTranslator.h"
#include "plugin/GiveMyTranslator.h"

#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <memory>
#include <sstream>
#include <string>

namespace {

// With 10 covariates, indices 0 to 9 give p0 to p9 and index 10 gives (Constant). The names must
// match those written into ParameterList, since the covariance cells refer to parameters by name.
std::string ParameterName(int index, int covariates) {
    if (index == covariates)
        return "(Constant)";
    std::string name = "p";
    name += std::to_string(index);
    return name;
}

// Builds the document section by section, repeating the same x and p numbering in each, so a
// change to a name has to be made in all of them.
std::string LinearRegressionDocument(int covariates) {
    std::ostringstream doc;
    doc << R"(<PMML xmlns="http://www.dmg.org/PMML-4_3" version="4.3"><DataDictionary>)"
        << R"(<DataField name="y" optype="continuous" dataType="double"/>)";
    for (int i = 0; i < covariates; ++i)
        doc << "<DataField name=\"x" << i << "\" optype=\"continuous\" dataType=\"double\"/>";
    doc << R"(</DataDictionary><GeneralRegressionModel targetVariableName="y" )"
        << R"(modelType="regression" functionName="regression" modelDF="100"><MiningSchema>)"
        << R"(<MiningField name="y" usageType="predicted"/>)";
    for (int i = 0; i < covariates; ++i)
        doc << "<MiningField name=\"x" << i << "\"/>";
    doc << "</MiningSchema><ParameterList>";
    for (int i = 0; i < covariates; ++i)
        doc << "<Parameter name=\"p" << i << "\" label=\"x" << i << "\"/>";
    // The pmml delimiter is needed because the text holds a closing parenthesis followed by a
    // quote, which would end a plain raw string early.
    doc << R"pmml(<Parameter name="(Constant)"/></ParameterList><CovariateList>)pmml";
    for (int i = 0; i < covariates; ++i)
        doc << "<Predictor name=\"x" << i << "\"/>";
    doc << "</CovariateList><PPMatrix>";
    // Parameter p0 is x0 to the power 1, and so on; the constant has no cell, which marks it as
    // the intercept.
    for (int i = 0; i < covariates; ++i)
        doc << "<PPCell value=\"1\" predictorName=\"x" << i << "\" parameterName=\"p" << i
            << "\"/>";
    doc << "</PPMatrix><ParamMatrix>";
    for (int i = 0; i < covariates; ++i)
        doc << "<PCell parameterName=\"p" << i << "\" beta=\"" << 0.5 + i << "\" df=\"1\"/>";
    doc << R"pmml(<PCell parameterName="(Constant)" beta="1" df="1"/></ParamMatrix><PCovMatrix>)pmml";
    // Writes the lower triangle with its diagonal, (N+1)(N+2)/2 cells: 66 for 10 covariates, 5151
    // for 100 and 501501 for 1000. This quadratic growth dominates the document's size.
    for (int r = 0; r <= covariates; ++r) {
        for (int c = 0; c <= r; ++c) {
            const std::string row = ParameterName(r, covariates);
            const std::string col = ParameterName(c, covariates);
            doc << "<PCovCell pRow=\"" << row << "\" pCol=\"" << col << "\" value=\""
                << (r == c ? 0.04 : 0.001) << "\"/>";
        }
    }
    doc << "</PCovMatrix></GeneralRegressionModel></PMML>";
    return doc.str();
}

void BM_ParseLinearRegression(benchmark::State& state) {
    xercesc::XMLPlatformUtils::Initialize();
    {
        // The inner block makes the parser, its DOM and the translator go away before Terminate,
        // since Xerces objects must not outlive the platform.
        const std::string text = LinearRegressionDocument(static_cast<int>(state.range(0)));
        xercesc::XercesDOMParser parser;
        // Off by default in this parser; without it the DOM elements carry no namespace or local
        // name.
        parser.setDoNamespaces(true);
        // The source reads the string's bytes in place without copying them, so text has to
        // outlive the parse.
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()),
                                          text.size(), "bench");
        parser.parse(source);
        std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
        for (auto _ : state) {
            // The model is destroyed at the end of each pass, so its teardown is part of the
            // measured time. The document stays with the parser and is translated again in the
            // next pass.
            std::unique_ptr<ScoreModel> model(
                translator->ParseFromTree(parser.getDocument(), "UTF-8"));
            benchmark::DoNotOptimize(model.get());
        }
        state.counters["PCovCells"] =
            static_cast<double>((state.range(0) + 1) * (state.range(0) + 2) / 2);
    }
    xercesc::XMLPlatformUtils::Terminate();
}

void BM_ReadLinearRegressionDocument(benchmark::State& state) {
    // Declared first and so destroyed last, after the translator and each pass's parser.
    const XercesSession session;
    const std::string text = LinearRegressionDocument(static_cast<int>(state.range(0)));
    std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
    for (auto _ : state) {
        // A new parser for each pass puts its construction, the XML parse and its teardown into
        // the timing. It is declared before the model, so the model is destroyed first.
        SafeXmlParser parser;
        std::unique_ptr<ScoreModel> model(
            translator->ParseFromTree(parser.Parse(text, "bench.pmml"), "UTF-8"));
        benchmark::DoNotOptimize(model.get());
    }
    state.counters["PCovCells"] =
        static_cast<double>((state.range(0) + 1) * (state.range(0) + 2) / 2);
    // Document bytes times passes, from which the library reports throughput in bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_TranslateKeptDocument(benchmark::State& state) {
    const XercesSession session;
    const std::string text = LinearRegressionDocument(static_cast<int>(state.range(0)));
    std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
    // Kept outside the loop so that the parser lives as long as the document pointer taken from it
    // is in use.
    SafeXmlParser parser;
    xercesc::DOMDocument* document = parser.Parse(text, "bench.pmml");
    for (auto _ : state) {
        std::unique_ptr<ScoreModel> model(translator->ParseFromTree(document, "UTF-8"));
        benchmark::DoNotOptimize(model.get());
    }
    state.counters["PCovCells"] =
        static_cast<double>((state.range(0) + 1) * (state.range(0) + 2) / 2);
}

} // namespace

// Reported in microseconds, the two benchmarks below in milliseconds, so compare the units before
// comparing the figures.
BENCHMARK(BM_ParseLinearRegression)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLinearRegressionDocument)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
// Subtracting these times from those of the whole read at the same size, 100 or 1000, gives
// roughly the cost of the XML parse.
BENCHMARK(BM_TranslateKeptDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
