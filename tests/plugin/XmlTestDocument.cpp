#include "tests/plugin/XmlTestDocument.h"

#include "core_interface/xml/LineTrackingDOMParser.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Xerces needs one initialisation per process; it is undone at exit.
struct XercesRuntime {
    XercesRuntime() { xercesc::XMLPlatformUtils::Initialize(); }
    ~XercesRuntime() { xercesc::XMLPlatformUtils::Terminate(); }
};

void EnsureXerces() {
    static XercesRuntime runtime;
}

} // namespace

XmlTestDocument::XmlTestDocument(const std::string& xmlText, bool lineTracking) {
    EnsureXerces();
    if (lineTracking)
        parser_ = std::make_unique<LineTrackingDOMParser>();
    else
        parser_ = std::make_unique<xercesc::XercesDOMParser>();
    parser_->setDoNamespaces(true);
    parser_->setLoadExternalDTD(false);
    parser_->setValidationScheme(xercesc::XercesDOMParser::Val_Never);
    xercesc::HandlerBase errors;
    parser_->setErrorHandler(&errors);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xmlText.data()),
                                      xmlText.size(), "test document");
    try {
        parser_->parse(source);
    } catch (const xercesc::SAXParseException&) {
        throw std::runtime_error("test document is not well-formed XML");
    }
    parser_->setErrorHandler(nullptr);
    if (Get() == nullptr || Get()->getDocumentElement() == nullptr)
        throw std::runtime_error("test document has no root element");
}

XmlTestDocument XmlTestDocument::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open test document " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return XmlTestDocument(text.str());
}
