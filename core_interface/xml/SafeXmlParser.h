#pragma once
// Reads a model document into a Xerces DOM without trusting it: namespaces
// on, no DTD or schema fetched or validated, every external entity refused;
// bounded are the document's size, entity expansion (in number and in
// characters), element nesting and the attributes of one element.

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

// The document is not well-formed XML, or asks for something refused.
class XmlDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Xerces-C++ must be initialised before any use and terminated after the
// last DOM is gone; one object lives for the whole run.
class XercesSession {
public:
    XercesSession();
    ~XercesSession();
    XercesSession(const XercesSession&) = delete;
    XercesSession& operator=(const XercesSession&) = delete;
};

class SafeXmlParser {
public:
    SafeXmlParser();
    ~SafeXmlParser();
    SafeXmlParser(const SafeXmlParser&) = delete;
    SafeXmlParser& operator=(const SafeXmlParser&) = delete;

    // The largest document read: far above a model of millions of cells,
    // low enough that its DOM stays within a few GB.
    static constexpr std::size_t kMaxDocumentBytes = std::size_t{256} << 20;

    // Parses `text` (the bytes of the file `name`). The document belongs to
    // the parser and lives until the next Parse or the parser's end. Throws
    // XmlDocumentError.
    xercesc::DOMDocument* Parse(const std::string& text, const std::string& name);

    // The document's declared encoding, "UTF-8" when it declares none.
    std::string Encoding() const;

private:
    class ErrorCollector;
    class EntityRefuser;
    class DepthLimitedParser;

    std::unique_ptr<ErrorCollector> errors_;
    std::unique_ptr<EntityRefuser> entities_;
    xercesc::SecurityManager security_;
    std::unique_ptr<DepthLimitedParser> parser_;
    xercesc::DOMDocument* document_ = nullptr;
};
