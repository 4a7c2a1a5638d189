// Per-case cost of derived fields on the scoring path (all derived fields
// of a dictionary, and one field with its dependencies), and the cost of
// reading a data dictionary and transformations from a parsed document.

#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/xml/LineTrackingDOMParser.h"
#include "core_interface/xml/PMMLTranslator.h"
#include "core_interface/transformations/TransformVar.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFields = 10;

class Translator : public PMMLTranslator {
public:
    Translator() : PMMLTranslator("") {}
    ScoreModel* ParseFromTree(xercesc::DOMDocument*, const std::string&) override {
        return nullptr;
    }
};

// kFields continuous data fields x0..; derived field d<i> copies x<i> and
// c<i> copies d<i>, so half of the derived fields read another one.
std::string document() {
    std::string xml = "<PMML xmlns='http://www.dmg.org/PMML-4_4' version='4.4'><DataDictionary>";
    for (int i = 0; i < kFields; ++i)
        xml += "<DataField name='x" + std::to_string(i) +
               "' optype='continuous' dataType='double'><Interval closure='closedClosed' "
               "leftMargin='0' rightMargin='100'/></DataField>";
    xml += "</DataDictionary><TransformationDictionary>";
    for (int i = 0; i < kFields; ++i) {
        const std::string n = std::to_string(i);
        xml += "<DerivedField name='c" + n +
               "' optype='continuous' dataType='double'><FieldRef field='d" + n +
               "'/></DerivedField><DerivedField name='d" + n +
               "' optype='continuous' dataType='double'><FieldRef field='x" + n +
               "' mapMissingTo='0'/></DerivedField>";
    }
    return xml + "</TransformationDictionary></PMML>";
}

struct Parsed {
    Parsed() {
        xercesc::XMLPlatformUtils::Initialize();
        parser = std::make_unique<LineTrackingDOMParser>();
        parser->setDoNamespaces(true);
        const std::string xml = document();
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                                          "bench");
        parser->parse(source);
    }
    const xercesc::DOMElement* child(int index) const {
        return static_cast<const xercesc::DOMElement*>(
            parser->getDocument()->getDocumentElement()->getChildNodes()->item(index));
    }
    std::unique_ptr<LineTrackingDOMParser> parser;
};

const Parsed& parsed() {
    static const Parsed instance;
    return instance;
}

void BM_ReadDictionaryAndTransformations(benchmark::State& state) {
    Translator translator;
    for (auto _ : state) {
        std::unique_ptr<ScoreDictionary> data(translator.ParseDictionary(parsed().child(0), true));
        std::unique_ptr<TransformationDictionary> derived(
            translator.HandleTransformationDictionary(parsed().child(1), data.get()));
        benchmark::DoNotOptimize(derived.get());
    }
}
BENCHMARK(BM_ReadDictionaryAndTransformations);

struct Scoring {
    Scoring() {
        Translator translator;
        data.reset(translator.ParseDictionary(parsed().child(0), true));
        derived.reset(translator.HandleTransformationDictionary(parsed().child(1), data.get()));
        derived->SetUpDerivedCaseRecord();
        record = std::make_unique<BaseCaseRecord>(*data);
        // Bound as a model binds its fields on the first case.
        for (int i = 0; i < kFields; ++i) {
            data->GetVars()[i]->SetCaseIndex(i);
            record->SetNumber(i, 1.5 * i);
        }
    }
    std::unique_ptr<ScoreDictionary> data;
    std::unique_ptr<TransformationDictionary> derived;
    std::unique_ptr<BaseCaseRecord> record;
};

void BM_AllDerivedFieldsPerCase(benchmark::State& state) {
    const Scoring scoring;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            scoring.derived->GetValuesForDerivedVars(scoring.record.get(), scoring.data.get()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AllDerivedFieldsPerCase);

void BM_OneDerivedFieldPerCase(benchmark::State& state) {
    const Scoring scoring;
    const auto* first = static_cast<const TransformVar*>(scoring.derived->GetVar("c0"));
    for (auto _ : state)
        benchmark::DoNotOptimize(first->GetTransformedValue(
            scoring.record.get(), scoring.data.get(), scoring.derived.get()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneDerivedFieldPerCase);

} // namespace
