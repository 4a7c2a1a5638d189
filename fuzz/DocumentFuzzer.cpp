// Document reading end to end: the host's safe parse, the plug-in's
// translator (PMML and karst-ml), the model's display, and a few made-up
// cases scored through each model that comes back. A refusal is an
// answer; anything else that escapes, or a sanitizer report, is a fault.

#include "core_interface/errors/QLException.h"
#include "core_interface/xml/SafeXmlParser.h"
#include "fuzz/ModelCases.h"
#include "plugin/GeneralRegressionTranslator.h"
#include "plugin/GiveMyTranslator.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct Reading {
    XercesSession xerces;
    std::unique_ptr<ScoreTranslator> translator{GiveMyTranslator()};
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
        model.reset(reading.translator->ParseFromTree(document, parser.Encoding()));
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
