#pragma once
// A model document read from its file and parsed once; the plug-in's
// translator turns it into as many model objects as the host needs (one per
// scoring thread: models are not thread-safe).

#include "core_interface/xml/SafeXmlParser.h"
#include "core_interface/models/ScoreModel.h"
#include "core_interface/models/ScoreTranslator.h"

#include <memory>
#include <string>

namespace quillon::host {

class ModelDocument {
public:
    // Throws HostError: input/output when the file cannot be read, document
    // refused when it is not acceptable XML.
    explicit ModelDocument(const std::string& path);

    // A new model object read from the document; a refused document throws
    // HostError "error <code>: <message>".
    std::unique_ptr<ScoreModel> Translate(ScoreTranslator& translator);

    const std::string& Path() const { return path_; }
    const xercesc::DOMDocument* Dom() const { return document_; }

private:
    std::string path_;
    SafeXmlParser parser_;
    xercesc::DOMDocument* document_ = nullptr;
    std::string encoding_;
};

} // namespace quillon::host
