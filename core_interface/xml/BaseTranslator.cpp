/*
 * Gives null-tolerant access to a Xerces DOM: attributes and elements are looked up by plain char
 * names, and their text becomes UTF-8 strings, checked numbers or field values. Plain lookups
 * return null when nothing matches; the Forced ones build on them and hand a miss to
 * ThrowReadingError with the name sought and its place in the document. VerifyDouble and VerifyInt
 * report unreadable text the same way. Child searches step through GetFirstChildElt and
 * GetNextSiblingElt, which pass over text and comment nodes.
 */
#include "core_interface/xml/BaseTranslator.h"

#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/errors/ReadingError.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/xml/DomLocation.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <charconv>
#include <vector>

using xercesc::DOMAttr;
using xercesc::DOMElement;
using xercesc::DOMNode;
using xercesc::DOMNodeList;

namespace {

using Errors = ScoreContext::ErrorFormater;

// xmlns and xmlns:p are declarations, not attributes a reader may ask for.
bool isNamespaceDeclaration(const DOMNode* attribute) {
    const XMLCh* uri = attribute->getNamespaceURI();
    if (uri != nullptr)
        return xercesc::XMLString::equals(uri, xercesc::XMLUni::fgXMLNSURIName);
    // An ordinary attribute without a prefix has no URI either, so here the written name has to
    // decide.
    const XMLCh* name = attribute->getNodeName();
    return BaseTranslator::IsEqual(name, "xmlns") ||
           xercesc::XMLString::startsWith(name, u"xmlns:");
}

bool isElement(const DOMNode* node) {
    return node->getNodeType() == DOMNode::ELEMENT_NODE;
}

// The search starts with the node itself, so callers pass the first candidate, not the node before
// it. Null in gives null out.
DOMElement* firstElementFrom(DOMNode* node) {
    while (node != nullptr && !isElement(node))
        node = node->getNextSibling();
    return static_cast<DOMElement*>(node);
}

// Blanks around a number are allowed, as in the XML Schema number types.
std::string_view trimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

BaseTranslator::BaseTranslator() = default;
BaseTranslator::~BaseTranslator() = default;

// Null means that the attribute is absent; one that is present but empty gives an empty text.
const XMLCh* BaseTranslator::GetAttribute(const DOMElement* element, const char* name) {
    if (element == nullptr || name == nullptr)
        return nullptr;
    const xercesc::DOMNamedNodeMap* attributes = element->getAttributes();
    const DOMNode* byLocalName = nullptr;
    for (XMLSize_t i = 0; attributes != nullptr && i < attributes->getLength(); ++i) {
        const DOMNode* attribute = attributes->item(i);
        if (isNamespaceDeclaration(attribute))
            continue;
        // An attribute written without a prefix wins over a prefixed one
        // of the same local name.
        if (IsEqual(attribute->getNodeName(), name))
            return attribute->getNodeValue();
        // Only the first prefixed match is remembered, and the loop goes on because the exact name
        // may still follow: with x:id before id, asking for "id" gives the value of id.
        if (byLocalName == nullptr && IsEqual(DomLocation::LocalName(attribute), name))
            byLocalName = attribute;
    }
    return byLocalName != nullptr ? byLocalName->getNodeValue() : nullptr;
}

const XMLCh* BaseTranslator::GetAttributeForced(const DOMElement* element, const char* name) {
    const XMLCh* value = GetAttribute(element, name);
    // Only absence is an error; an empty attribute passes.
    if (value == nullptr)
        ThrowReadingError(Errors::ERR_MISSING_ATTRIBUTE,
                          {name != nullptr ? name : "",
                           DomLocation::NameOf(element) + DomLocation::AtLine(element)});
    return value;
}

const XMLCh* BaseTranslator::GetAttributeForced(const TableCell& cell, const char* name) {
    const XMLCh* value = cell.Attribute(name);
    if (value == nullptr)
        ThrowReadingError(Errors::ERR_MISSING_ATTRIBUTE,
                          {name != nullptr ? name : "",
                           DomLocation::NameOf(cell) + DomLocation::AtLine(cell)});
    return value;
}

// Looks at direct children only and returns the first match in document order. A null node or tag
// finds nothing.
DOMElement* BaseTranslator::GetChildByTag(const DOMNode* node, const char* tag) {
    for (DOMElement* child = GetFirstChildElt(node); child != nullptr;
         child = GetNextSiblingElt(child)) {
        if (IsEqual(DomLocation::LocalName(child), tag))
            return child;
    }
    return nullptr;
}

DOMElement* BaseTranslator::GetChildByTagForced(const DOMNode* node, const char* tag) {
    DOMElement* child = GetChildByTag(node, tag);
    if (child == nullptr)
        ThrowReadingError(
            Errors::ERR_MISSING_CHILD,
            {tag != nullptr ? tag : "", DomLocation::NameOf(node) + DomLocation::AtLine(node)});
    return child;
}

DOMElement* BaseTranslator::GetFirstChildElt(const DOMNode* node) {
    return node != nullptr ? firstElementFrom(node->getFirstChild()) : nullptr;
}

DOMElement* BaseTranslator::GetNextSiblingElt(const DOMNode* node) {
    return node != nullptr ? firstElementFrom(node->getNextSibling()) : nullptr;
}

// Unlike GetChildByTag, this finds descendants at any depth. The result is null, not an empty
// list, when an argument is null.
DOMNodeList* BaseTranslator::GetElementsByTagName(const DOMElement* element, const char* tag) {
    if (element == nullptr || tag == nullptr)
        return nullptr;
    xercesc::TranscodeFromStr name(reinterpret_cast<const XMLByte*>(tag),
                                   xercesc::XMLString::stringLen(tag), "UTF-8");
    // A namespace-aware DOM is searched by local name in every namespace;
    // a DOM built without namespaces only knows the tag as written.
    if (element->getLocalName() != nullptr)
        return element->getElementsByTagNameNS(u"*", name.str());
    return element->getElementsByTagName(name.str());
}

bool BaseTranslator::IsEqual(const XMLCh* value, const char* name) {
    if (value == nullptr || name == nullptr)
        return false;
    // If value is the shorter one, its closing zero differs from the current byte and ends the
    // loop before anything beyond it is read.
    for (; *name != 0; ++value, ++name) {
        const auto byte = static_cast<unsigned char>(*name);
        // Names beyond ASCII are compared through their UTF-8 form.
        if (byte >= 0x80)
            return ToString(value) == name;
        if (*value != byte)
            return false;
    }
    // The name is used up, so value must end here too, or "ab" would match "abc".
    return *value == 0;
}

// Follows NumericValue::Parse, so INF, NaN and surrounding blanks are accepted here.
double BaseTranslator::VerifyDouble(const std::string& text, const std::string& where) {
    double number = 0.0;
    if (!NumericValue::Parse(text, number))
        ThrowReadingError(Errors::ERR_NOT_A_NUMBER, {text, where});
    return number;
}

int BaseTranslator::VerifyInt(const std::string& text, const std::string& where) {
    std::string_view digits = trimBlanks(text);
    // from_chars takes a minus sign but not a plus sign.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be used: "12.5" stops at the dot, and 99999999999 fails as out of range
    // for an int.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        ThrowReadingError(Errors::ERR_NOT_AN_INTEGER, {text, where});
    return number;
}

// An absent attribute and an empty one both give an empty string; use GetAttribute where the
// difference matters.
std::string BaseTranslator::GetAttributeText(const xercesc::DOMElement* element, const char* name) {
    return ToString(GetAttribute(element, name));
}

std::string BaseTranslator::ToString(const XMLCh* text) {
    if (text == nullptr || *text == 0)
        return {};
    xercesc::TranscodeToStr utf8(text, "UTF-8");
    // The string copies the bytes before utf8 goes out of scope and releases its buffer.
    return {reinterpret_cast<const char*>(utf8.str()), utf8.length()};
}

// Nominal is written as "categorical", so the text does not always match the enumerator.
std::string BaseTranslator::ToString(ScoreDictVar::MeasureLevel level) {
    switch (level) {
    case ScoreDictVar::ML_CONTINUOUS:
        return "continuous";
    case ScoreDictVar::ML_NOMINAL:
        return "categorical";
    case ScoreDictVar::ML_ORDINAL:
        return "ordinal";
    }
    // Reached only by a number outside the listed levels; the number is kept in the text for
    // diagnosis.
    return "unknown measure level " + std::to_string(static_cast<int>(level));
}

// Null when there is no field, so callers have to test the result before using it.
ScoreValue* BaseTranslator::CarefullyMakeVarValue(const ScoreDictVar* var,
                                                  const std::string& text) {
    return var != nullptr ? var->CreateValue(text) : nullptr;
}

ScoreValue* BaseTranslator::CarefullyMakeVarValue(const ScoreDictVar* var, const XMLCh* text) {
    // An absent text gives null, whereas an empty one still goes to CreateValue.
    return text != nullptr ? CarefullyMakeVarValue(var, ToString(text)) : nullptr;
}

void BaseTranslator::CreateTranscoder(const std::string& encoding) {
    // The new transcoder is built before the old one is replaced, so an exception from its
    // constructor leaves the earlier one in place.
    transcoder_ = std::make_unique<TarnTranscoder>(encoding);
}
