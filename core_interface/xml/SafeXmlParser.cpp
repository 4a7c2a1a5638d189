#include "core_interface/xml/SafeXmlParser.h"

#include "core_interface/xml/LineTrackingDOMParser.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

using namespace xercesc;

namespace {

// No model document needs more than a handful of entity expansions; a
// billion-laughs document stops here.
constexpr XMLSize_t kEntityExpansionLimit = 1000;

// With namespaces on, Xerces resolves each element's prefix by walking the
// stack of open elements, so nesting costs time in its square: 200,000 levels
// take minutes. Model documents nest a few dozen levels deep.
constexpr XMLSize_t kNestingLimit = 1000;

// PMML elements carry a few dozen attributes at most. Xerces builds an
// element's attribute map in time that grows with the square of its size:
// 100,000 attributes on one element took minutes.
constexpr XMLSize_t kAttributeLimit = 1000;

// An entity's replacement text, and the text that entity references in
// content add up to. With at most kEntityExpansionLimit expansions, each of
// at most kEntityValueChars, attribute values stay bounded too: a 1 MB
// document whose entity held 1 MB took 8.8 GB.
constexpr XMLSize_t kEntityValueChars = 16u << 10;
constexpr XMLSize_t kExpandedContentChars = 1u << 20;

// Thrown from inside the scanner to stop it (with the reason); caught in
// Parse.
struct Refused {
    std::string why;
};

std::string Narrow(const XMLCh* text) {
    if (text == nullptr)
        return {};
    char* bytes = XMLString::transcode(text);
    std::string result = bytes == nullptr ? std::string() : std::string(bytes);
    XMLString::release(&bytes);
    return result;
}

} // namespace

XercesSession::XercesSession() {
    try {
        XMLPlatformUtils::Initialize();
    } catch (const XMLException& e) {
        throw XmlDocumentError("the XML parser cannot start: " + Narrow(e.getMessage()));
    }
}

XercesSession::~XercesSession() {
    XMLPlatformUtils::Terminate();
}

// Keeps the first fault with its place in the document.
class SafeXmlParser::ErrorCollector : public ErrorHandler {
public:
    void warning(const SAXParseException&) override {}
    void error(const SAXParseException& e) override { Keep(e); }
    void fatalError(const SAXParseException& e) override { Keep(e); }
    void resetErrors() override { message_.clear(); }

    void SetName(const std::string& name) { name_ = name; }
    bool Failed() const { return !message_.empty(); }
    const std::string& Message() const { return message_; }

private:
    void Keep(const SAXParseException& e) {
        if (Failed())
            return;
        message_ = name_ + ":" + std::to_string(e.getLineNumber()) + ":" +
                   std::to_string(e.getColumnNumber()) + ": " + Narrow(e.getMessage());
    }

    std::string name_;
    std::string message_;
};

// Every external entity (a file, a URL) is refused: the document is read
// from its own bytes only. It gets an empty source, and Parse fails.
class SafeXmlParser::EntityRefuser : public XMLEntityResolver {
public:
    InputSource* resolveEntity(XMLResourceIdentifier* resource) override {
        if (refused_.empty())
            refused_ = Narrow(resource->getSystemId());
        static const XMLByte nothing[1] = {0};
        return new MemBufInputSource(nothing, 0, "refused-external-entity");
    }

    void Reset() { refused_.clear(); }
    bool Refused() const { return !refused_.empty(); }
    const std::string& SystemId() const { return refused_; }

private:
    std::string refused_;
};

// Counts open elements, attributes and entity text, and stops the scan past
// any of the limits. The core's line tracking gives the readers' messages
// the line of the element at fault.
class SafeXmlParser::DepthLimitedParser : public LineTrackingDOMParser {
public:
    void Reset() {
        depth_ = 0;
        expandedChars_ = 0;
    }

    void startElement(const XMLElementDecl& declaration, const unsigned int uriId,
                      const XMLCh* const prefix, const RefVectorOf<XMLAttr>& attributes,
                      const XMLSize_t attributeCount, const bool isEmpty,
                      const bool isRoot) override {
        if (isRoot)
            depth_ = 0;
        if (!isEmpty && ++depth_ > kNestingLimit)
            throw Refused{"elements are nested more than " + std::to_string(kNestingLimit) +
                          " levels deep"};
        if (attributeCount > kAttributeLimit)
            throw Refused{"element " + Narrow(declaration.getFullName()) + " has " +
                          std::to_string(attributeCount) + " attributes; more than " +
                          std::to_string(kAttributeLimit) + " are refused"};
        LineTrackingDOMParser::startElement(declaration, uriId, prefix, attributes, attributeCount,
                                            isEmpty, isRoot);
    }
    void endElement(const XMLElementDecl& declaration, const unsigned int uriId, const bool isRoot,
                    const XMLCh* const prefix) override {
        --depth_;
        LineTrackingDOMParser::endElement(declaration, uriId, isRoot, prefix);
    }
    void entityDecl(const DTDEntityDecl& declaration, const bool isPEDecl,
                    const bool isIgnored) override {
        if (declaration.getValueLen() > kEntityValueChars)
            throw Refused{"the entity " + Narrow(declaration.getName()) + " holds " +
                          std::to_string(declaration.getValueLen()) + " characters; more than " +
                          std::to_string(kEntityValueChars) + " are refused"};
        LineTrackingDOMParser::entityDecl(declaration, isPEDecl, isIgnored);
    }
    void startEntityReference(const XMLEntityDecl& entity) override {
        expandedChars_ += entity.getValueLen();
        if (expandedChars_ > kExpandedContentChars)
            throw Refused{"entity references expand to more than " +
                          std::to_string(kExpandedContentChars) + " characters"};
        LineTrackingDOMParser::startEntityReference(entity);
    }

private:
    XMLSize_t depth_ = 0;
    XMLSize_t expandedChars_ = 0;
};

SafeXmlParser::SafeXmlParser()
    : errors_(std::make_unique<ErrorCollector>()), entities_(std::make_unique<EntityRefuser>()),
      parser_(std::make_unique<DepthLimitedParser>()) {
    security_.setEntityExpansionLimit(kEntityExpansionLimit);
    parser_->setDoNamespaces(true);
    parser_->setValidationScheme(XercesDOMParser::Val_Never);
    parser_->setDoSchema(false);
    parser_->setLoadSchema(false);
    parser_->setLoadExternalDTD(false);
    parser_->setSkipDTDValidation(true);
    parser_->setDisableDefaultEntityResolution(true);
    parser_->setCreateEntityReferenceNodes(false);
    parser_->setSecurityManager(&security_);
    parser_->setXMLEntityResolver(entities_.get());
    parser_->setErrorHandler(errors_.get());
}

SafeXmlParser::~SafeXmlParser() = default;

DOMDocument* SafeXmlParser::Parse(const std::string& text, const std::string& name) {
    document_ = nullptr;
    errors_->resetErrors();
    errors_->SetName(name);
    entities_->Reset();
    parser_->Reset();
    if (text.size() > kMaxDocumentBytes)
        throw XmlDocumentError(name + ": the document has more than " +
                               std::to_string(kMaxDocumentBytes) + " bytes");
    MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                             name.c_str());
    // The text outlives the parse: Xerces need not copy it.
    source.setCopyBufToStream(false);
    try {
        parser_->parse(source);
    } catch (const XMLException& e) {
        throw XmlDocumentError(name + ": " + Narrow(e.getMessage()));
    } catch (const DOMException& e) {
        // A malformed XML declaration (version="1.0x") arrives as a DOM
        // fault. Its message is copied here: the exception's memory belongs
        // to Xerces and must not outlive the parser.
        throw XmlDocumentError(name + ": the document cannot be built (" + Narrow(e.getMessage()) +
                               "); an XML declaration's version must be 1.0 or 1.1");
    } catch (const OutOfMemoryException&) {
        throw XmlDocumentError(name + ": the document needs more memory than the parser has");
    } catch (const Refused& refused) {
        parser_->resetDocumentPool();
        throw XmlDocumentError(name + ": " + refused.why);
    }
    if (entities_->Refused())
        throw XmlDocumentError(name + ": the document refers to an external entity (" +
                               entities_->SystemId() + "); external entities are not read");
    if (errors_->Failed())
        throw XmlDocumentError(errors_->Message());
    document_ = parser_->getDocument();
    if (document_ == nullptr || document_->getDocumentElement() == nullptr)
        throw XmlDocumentError(name + ": the document has no root element");
    return document_;
}

std::string SafeXmlParser::Encoding() const {
    std::string declared =
        document_ == nullptr ? std::string() : Narrow(document_->getXmlEncoding());
    return declared.empty() ? "UTF-8" : declared;
}
