#pragma once
// DOM helpers shared by the readers and the per-parse transcoder. Element
// and attribute names are compared by local name, so a namespace prefix
// never changes what is found. Helpers named Forced throw QLException
// (260401 missing attribute, 260402 missing child) instead of returning
// null; the Verify helpers throw 260403 and 260404 for text that is not a
// number or not an integer. Like every use of Xerces-C++, the text helpers
// need XMLPlatformUtils::Initialize to have run.

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/models/ScoreTranslator.h"
#include "core_interface/values/ScoreValue.h"
#include "core_interface/xml/TarnTranscoder.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include <memory>
#include <string>

class TableCell;

class BaseTranslator : public ScoreTranslator {
public:
    ~BaseTranslator() override;

    // The attribute's value, or null when the element lacks it.
    static const XMLCh* GetAttribute(const xercesc::DOMElement* element, const char* name);
    static const XMLCh* GetAttributeForced(const xercesc::DOMElement* element, const char* name);
    // The same for a cell of a large table.
    static const XMLCh* GetAttributeForced(const TableCell& cell, const char* name);
    // The attribute's value as UTF-8 text; empty when the element lacks it.
    static std::string GetAttributeText(const xercesc::DOMElement* element, const char* name);
    // The first child element with that tag, or null.
    static xercesc::DOMElement* GetChildByTag(const xercesc::DOMNode* node, const char* tag);
    static xercesc::DOMElement* GetChildByTagForced(const xercesc::DOMNode* node, const char* tag);
    static xercesc::DOMElement* GetFirstChildElt(const xercesc::DOMNode* node);
    static xercesc::DOMElement* GetNextSiblingElt(const xercesc::DOMNode* node);
    // Every element with that tag beneath element, in document order; the
    // list belongs to the document.
    static xercesc::DOMNodeList* GetElementsByTagName(const xercesc::DOMElement* element,
                                                      const char* tag);
    // True when the UTF-16 value equals the ASCII name; false for null.
    static bool IsEqual(const XMLCh* value, const char* name);
    // where names the attribute or element in the error message.
    static double VerifyDouble(const std::string& text, const std::string& where = "");
    static int VerifyInt(const std::string& text, const std::string& where = "");
    // A UTF-8 copy of a DOM text for messages; empty for null.
    static std::string ToString(const XMLCh* text);
    static std::string ToString(ScoreDictVar::MeasureLevel level);
    // A new value of the field's kind from text, owned by the caller; null
    // when the text does not convert.
    static ScoreValue* CarefullyMakeVarValue(const ScoreDictVar* var, const std::string& text);
    // The same for a DOM text; null for a null text.
    static ScoreValue* CarefullyMakeVarValue(const ScoreDictVar* var, const XMLCh* text);

    // Makes the transcoder of this parse, replacing the previous one.
    void CreateTranscoder(const std::string& encoding);
    TarnTranscoder* GetTranscoder() const { return transcoder_.get(); }

protected:
    BaseTranslator();

    std::unique_ptr<TarnTranscoder> transcoder_;
};
