#pragma once
// The interface of a translator: it reads one parsed model document at a
// time into a new model object that the caller owns.

#include "core_interface/models/ScoreModel.h"

#include <xercesc/dom/DOMDocument.hpp>

#include <string>

class ScoreTranslator {
public:
    virtual ~ScoreTranslator();

    // Reads the document, whose text came in the named character encoding.
    // Throws QLException when the document is refused.
    virtual ScoreModel* ParseFromTree(xercesc::DOMDocument* document,
                                      const std::string& encoding) = 0;
    // Reads the document with the encoding the parser reported for it
    // (UTF-8 when none).
    virtual ScoreModel* ParseFromTree(xercesc::DOMDocument* document);

    // Whether documents of the maker's older vocabulary are read; on by
    // default.
    virtual void SetSupportOldParser(bool support) { supportOldParser_ = support; }
    bool GetSupportOldParser() const { return supportOldParser_; }

protected:
    ScoreTranslator() = default;
    ScoreTranslator(const ScoreTranslator&) = delete;
    ScoreTranslator& operator=(const ScoreTranslator&) = delete;

private:
    bool supportOldParser_ = true;
};
