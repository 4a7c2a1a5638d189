#include "tests/plugin/ReaderTestSupport.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/errors/QLException.h"
#include "plugin/GeneralRegressionTranslator.h"
#include "plugin/GiveMyTranslator.h"
#include "tests/plugin/XmlTestDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace reader_test {

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string Fixture(const std::string& fileName) {
    return FileText(std::string(QUILLON_SOURCE_DIR) + "/tests/plugin/" + fileName);
}

std::string ConformanceDocument(const std::string& relativePath) {
    return FileText(std::string(QUILLON_SHARED_DIR) + "/conformance/" + relativePath);
}

std::string Edited(std::string text, const Edits& edits) {
    for (const auto& [from, to] : edits) {
        const size_t at = text.find(from);
        if (at == std::string::npos)
            throw std::invalid_argument("edit does not apply: " + from);
        text.replace(at, from.size(), to);
    }
    return text;
}

void ExpectParameters(const Refusal& refusal, const std::vector<std::string>& expected) {
    constexpr long kFirstCoreCode = 260401;
    std::vector<std::string> actual = refusal.parameters;
    if (refusal.code >= kFirstCoreCode && actual.size() > expected.size())
        actual.resize(expected.size());
    EXPECT_EQ(actual, expected) << refusal.message;
}

ParseOutcome Parse(const std::string& documentText) {
    std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
    return Parse(documentText, *translator);
}

ParseOutcome Parse(const std::string& documentText, ScoreTranslator& translator,
                   bool lineTracking) {
    XmlTestDocument document(documentText, lineTracking);
    ParseOutcome outcome;
    try {
        outcome.model.reset(translator.ParseFromTree(document.Get(), "UTF-8"));
    } catch (const QLException& e) {
        outcome.refusal = Refusal{e.GetErrorCode(), e.GetParameters(), e.GetMessage()};
    }
    return outcome;
}

DirectParse::DirectParse(const std::string& documentText, MCQuillon_931::ReaderKind kind)
    : document_(documentText), model_(std::make_unique<MCQuillon_931::LRModel>()) {
    translator_.CreateTranscoder("");
    const xercesc::DOMElement* root = document_.Get()->getDocumentElement();
    parse_ =
        std::make_unique<MCQuillon_931::GeneralRegressionParse>(*translator_.GetTranscoder(), root);
    parse_->modelElement = BaseTranslator::GetChildByTag(root, "GeneralRegressionModel");
    parse_->kind = kind;
    parse_->version = 4.3;
    parse_->model = model_.get();
    parse_->translator = &translator_;
    parse_->dictionary =
        translator_.ParseDictionary(BaseTranslator::GetChildByTag(root, "DataDictionary"), true);
    model_->SetScoreDictionary(parse_->dictionary);
}

const xercesc::DOMElement* DirectParse::ModelChild(const char* tag) const {
    return BaseTranslator::GetChildByTag(parse_->modelElement, tag);
}

TraceCapture::TraceCapture()
    : lines_(std::make_shared<std::vector<std::string>>()),
      previousLevel_(ScoringLog::GetInstance()->GetLevel()) {
    ScoringLog::GetInstance()->SetCallback(
        [lines = lines_](int, const std::string& line) { lines->push_back(line); });
    ScoringLog::GetInstance()->SetLevel(2);
}

TraceCapture::~TraceCapture() {
    ScoringLog::GetInstance()->SetCallback({});
    ScoringLog::GetInstance()->SetLevel(previousLevel_);
}

} // namespace reader_test
