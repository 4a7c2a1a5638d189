/*
 * Reads a document's text, parses it into one tree and hands that tree to a translator for each
 * model asked for. Each step's failures are caught where they arise and leave as HostError, whose
 * exit code tells an unreadable file from a refused document.
 */
#include "cli/ModelDocument.h"

#include "cli/HostError.h"
#include "core_interface/errors/QLException.h"
#include "core_interface/xml/DocumentFileReader.h"

namespace quillon::host {

namespace {

[[noreturn]] void Refuse(long code, const std::string& message) {
    throw HostError(ExitCode::DocumentRefused, "error " + std::to_string(code) + ": " + message);
}

} // namespace

ModelDocument::ModelDocument(const std::string& path) : path_(path) {
    std::string text;
    try {
        text = ReadDocumentFile(path);
    } catch (const DocumentFileError& error) {
        throw HostError(ExitCode::InputOutput, error.what());
    }
    try {
        document_ = parser_.Parse(text, path);
    } catch (const XmlDocumentError& error) {
        Refuse(kUnreadableXmlCode, error.what());
    }
    encoding_ = parser_.Encoding();
}

std::unique_ptr<ScoreModel> ModelDocument::Translate(ScoreTranslator& translator) {
    try {
        // The unique_ptr takes over the raw pointer that ParseFromTree returns.
        return std::unique_ptr<ScoreModel>(translator.ParseFromTree(document_, encoding_));
    } catch (const QLException& error) {
        Refuse(error.GetErrorCode(), error.GetMessage());
    }
}

} // namespace quillon::host
