// Document reading end to end: the host's safe parse, the translator of the
// plug-in that the document's first model element chooses (general
// regression for GeneralRegressionModel and karst-ml, regression table for
// RegressionModel), the model's display, and a few made-up cases scored
// through each model that comes back. A refusal is an
// answer; anything else that escapes, or a sanitizer report, is a fault.

#include "core_interface/errors/QLException.h"
#include "core_interface/xml/SafeXmlParser.h"
#include "fuzz/ModelCases.h"
#include "plugin/GeneralRegressionTranslator.h"
#include "core_interface/xml/PluginChoice.h"
#include "regression_plugin/RegressionTableTranslator.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Both plug-ins are linked in; each exports a GiveMyTranslator, so their
// translators are made by class here.
struct Reading {
    XercesSession xerces;
    MCQuillon_931::GeneralRegressionTranslator generalRegression;
    MCQuillon_931::RegressionTableTranslator regressionTable;

    ScoreTranslator& TranslatorFor(const xercesc::DOMDocument* document) {
        if (std::string_view(PluginChoice::PluginFileFor(document)) ==
            PluginChoice::kRegressionTablePlugin)
            return regressionTable;
        return generalRegression;
    }
};

Reading& TheReading() {
    static Reading* reading = new Reading; // lives as long as the process
    return *reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reading& reading = TheReading();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A parser per input: its document pool goes with it, so that an input
    // frees what it allocated and libFuzzer's leak check stays quiet.
    SafeXmlParser parser;
    xercesc::DOMDocument* document = nullptr;
    try {
        document = parser.Parse(text, "fuzz.pmml");
    } catch (const XmlDocumentError&) {
        return 0;
    }
    std::unique_ptr<ScoreModel> model;
    try {
        model.reset(reading.TranslatorFor(document).ParseFromTree(document, parser.Encoding()));
    } catch (const QLException&) {
        return 0;
    }
    if (!model)
        return 0;
    std::ostringstream display;
    model->Display(display);
    quillon::fuzz::ScoreMadeUpCases(*model, 6);
    return 0;
}
