// Per-case cost of derived predictors: the linear regression of
// tests/derived/local_transformations_lr.pmml, whose five covariates are
// derived fields (NormContinuous, ln, NormDiscrete, Discretize, MapValues)
// computed from three raw fields, against the same model reading the five
// values precomputed as data fields.

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/xml/LineTrackingDOMParser.h"
#include "core_interface/records/ScoreResult.h"
#include "plugin/GeneralRegressionTranslator.h"
#include "plugin/GiveMyTranslator.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

const char* const kDerived[] = {"age_scaled", "log_income", "is_north", "age_band",
                                "region_effect"};

std::string derivedDocument() {
    std::ifstream in(std::string(QUILLON_SOURCE_DIR) +
                     "/tests/derived/local_transformations_lr.pmml");
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().empty())
        throw std::runtime_error("local_transformations_lr.pmml cannot be read");
    return text.str();
}

// The same model with the derived fields declared as data fields.
std::string precomputedDocument() {
    std::string xml = derivedDocument();
    const std::size_t begin = xml.find("<LocalTransformations>");
    const std::string end = "</LocalTransformations>";
    xml.erase(begin, xml.find(end) + end.size() - begin);
    std::string fields;
    for (const char* name : kDerived)
        fields +=
            std::string("<DataField name='") + name + "' optype='continuous' dataType='double'/>";
    xml.insert(xml.find("</DataDictionary>"), fields);
    return xml;
}

struct Scoring {
    explicit Scoring(const std::string& xml) {
        xercesc::XMLPlatformUtils::Initialize();
        parser = std::make_unique<LineTrackingDOMParser>();
        parser->setDoNamespaces(true);
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                                          "bench");
        parser->parse(source);
        std::unique_ptr<MCQuillon_931::GeneralRegressionTranslator> translator(GiveMyTranslator());
        model.reset(translator->ParseFromTree(parser->getDocument(), "UTF-8"));
        record = std::make_unique<BaseCaseRecord>(*model->GetDictionary());
    }
    ~Scoring() { delete result; }

    void Run(benchmark::State& state) {
        for (auto _ : state) {
            MCScore::MCStatus status = model->GetScore(record.get(), result, false);
            benchmark::DoNotOptimize(status);
            benchmark::DoNotOptimize(result->GetPrediction()->GetDouble());
        }
        if (result == nullptr || result->GetPrediction() == nullptr)
            state.SkipWithError("no prediction");
    }

    std::unique_ptr<LineTrackingDOMParser> parser;
    std::unique_ptr<ScoreModel> model;
    std::unique_ptr<BaseCaseRecord> record;
    ScoreResult* result = nullptr;
};

void BM_DerivedPredictors(benchmark::State& state) {
    Scoring scoring(derivedDocument());
    BaseCaseRecord& record = *scoring.record;
    record.SetNumber(record.GetIndex("age"), 40.0);
    record.SetNumber(record.GetIndex("income"), 1000.0);
    record.SetString(record.GetIndex("region"), "north");
    scoring.Run(state);
}
BENCHMARK(BM_DerivedPredictors);

void BM_PrecomputedPredictors(benchmark::State& state) {
    Scoring scoring(precomputedDocument());
    BaseCaseRecord& record = *scoring.record;
    // The values the derived fields give for age 40, income 1000, north.
    const double values[] = {0.5, 6.907755278982137, 1.0, 1.0, 1.5};
    for (int i = 0; i < 5; ++i)
        record.SetNumber(record.GetIndex(kDerived[i]), values[i]);
    scoring.Run(state);
}
BENCHMARK(BM_PrecomputedPredictors);

} // namespace

BENCHMARK_MAIN();
