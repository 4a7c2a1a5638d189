/*
 * Parses XML for the tests and finds elements in the result. FromFixture builds a path for
 * FromFile, which reads the whole file and passes its text to FromText, so the parsing and its
 * error handling sit in one place. The DOM is reached through the parser that the returned object
 * owns, so that object must be kept as long as its elements are used.
 */
#include "XmlTestDocument.h"

#include "core_interface/xml/BaseTranslator.h"

#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

void XmlTestDocument::InitialiseXerces() {
    // A static local runs its initialiser once, even when several threads arrive together, so
    // repeated calls cost nothing.
    static const bool initialised = [] {
        xercesc::XMLPlatformUtils::Initialize();
        return true;
    }();
    (void)initialised;
}

XmlTestDocument::XmlTestDocument() {
    // Xerces must be running before the handler and parser exist, which is why both are created in
    // the body and not in an initialiser list.
    InitialiseXerces();
    errors_ = std::make_unique<xercesc::HandlerBase>();
    parser_ = std::make_unique<LineTrackingDOMParser>();
    parser_->setDoNamespaces(true);
    parser_->setValidationScheme(xercesc::XercesDOMParser::Val_Never);
    parser_->setLoadExternalDTD(false);
    parser_->setDisableDefaultEntityResolution(true);
    // HandlerBase throws on fatal errors, which FromText catches. The parser keeps a plain pointer
    // to the handler.
    parser_->setErrorHandler(errors_.get());
}

XmlTestDocument XmlTestDocument::FromText(const std::string& xml) {
    XmlTestDocument document;
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                                      "test document");
    try {
        document.parser_->parse(source);
    } catch (const xercesc::SAXParseException& error) {
        throw std::runtime_error("not well-formed XML at line " +
                                 std::to_string(error.getLineNumber()) + ": " +
                                 BaseTranslator::ToString(error.getMessage()));
    }
    return document;
}

XmlTestDocument XmlTestDocument::FromFixture(const std::string& name) {
    return FromFile(std::string(QUILLON_SOURCE_DIR) + "/tests/core_interface/" + name);
}

XmlTestDocument XmlTestDocument::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str());
}

xercesc::DOMElement* XmlTestDocument::Element(const char* localName) const {
    // The tag search covers descendants and leaves out the root itself, so the root is compared
    // first.
    if (BaseTranslator::IsEqual(Root()->getLocalName(), localName))
        return Root();
    xercesc::DOMNodeList* found = BaseTranslator::GetElementsByTagName(Root(), localName);
    if (found == nullptr || found->getLength() == 0)
        throw std::runtime_error(std::string("no element ") + localName + " in the test document");
    return static_cast<xercesc::DOMElement*>(found->item(0));
}
