#pragma once
// Test helpers for the PMML readers: fixture documents, small textual edits
// of them, a parse through the exported entry point that reports the model
// or the refusal, and a capture of the trace log.

#include "core_interface/models/ScoreModel.h"
#include "core_interface/models/ScoreTranslator.h"
#include "core_interface/errors/ScoringLog.h"
#include "families/LRModel.h"
#include "plugin/GeneralRegressionParse.h"
#include "plugin/GeneralRegressionTranslator.h"
#include "tests/plugin/XmlTestDocument.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace reader_test {

// The text of a fixture file beside the tests.
std::string Fixture(const std::string& fileName);
// The text of a file of the shared conformance data set.
std::string ConformanceDocument(const std::string& relativePath);

// Replacements applied in order; each `from` must occur in the text.
using Edits = std::vector<std::pair<std::string, std::string>>;
std::string Edited(std::string text, const Edits& edits);

struct Refusal {
    long code;
    std::vector<std::string> parameters;
    std::string message;
};

struct ParseOutcome {
    std::unique_ptr<ScoreModel> model;
    std::optional<Refusal> refusal;
};

// The refusal's parameters are the expected ones; the core library's own
// errors (260401 and up) may add the document position after them.
void ExpectParameters(const Refusal& refusal, const std::vector<std::string>& expected);

// Parses the document text and reads it with a translator from
// GiveMyTranslator.
ParseOutcome Parse(const std::string& documentText);
// The same with a given translator, and optionally with document lines.
ParseOutcome Parse(const std::string& documentText, ScoreTranslator& translator,
                   bool lineTracking = false);

// The parse state of a document whose dictionary has been read into a
// linear regression model, for driving one reader under any reader kind
// (also kinds whose model classes the plug-in does not build).
class DirectParse {
public:
    DirectParse(const std::string& documentText, MCQuillon_931::ReaderKind kind);

    MCQuillon_931::GeneralRegressionParse& Get() { return *parse_; }
    // The model element's child of that tag, or null.
    const xercesc::DOMElement* ModelChild(const char* tag) const;

private:
    XmlTestDocument document_;
    MCQuillon_931::GeneralRegressionTranslator translator_;
    std::unique_ptr<MCQuillon_931::LRModel> model_;
    std::unique_ptr<MCQuillon_931::GeneralRegressionParse> parse_;
};

// Every trace line written while the capture lives, at levels 1 and 2.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& Lines() const { return *lines_; }

private:
    std::shared_ptr<std::vector<std::string>> lines_;
    int previousLevel_;
};

} // namespace reader_test
