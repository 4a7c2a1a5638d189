#pragma once
// Test helper: parses a small XML document from text or from a fixture
// file beside the tests, with LineTrackingDOMParser so that errors carry
// lines. Xerces is initialised once per test process. Throws
// std::runtime_error when the text is not well-formed XML.

#include "core_interface/xml/LineTrackingDOMParser.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include <memory>
#include <string>

class XmlTestDocument {
public:
    // Idempotent; the constructors call it.
    static void InitialiseXerces();
    static XmlTestDocument FromText(const std::string& xml);
    static XmlTestDocument FromFile(const std::string& path);
    // name is a file in tests/core_interface.
    static XmlTestDocument FromFixture(const std::string& name);

    xercesc::DOMDocument* Document() const { return parser_->getDocument(); }
    xercesc::DOMElement* Root() const { return Document()->getDocumentElement(); }
    // The first element of that local name beneath the root (or the root).
    xercesc::DOMElement* Element(const char* localName) const;

private:
    XmlTestDocument();

    std::unique_ptr<xercesc::HandlerBase> errors_;
    std::unique_ptr<LineTrackingDOMParser> parser_;
};
