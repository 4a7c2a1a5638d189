/*
 * Gives error messages and element lookups the names, lines and texts of DOM nodes and table
 * cells. The overloads meet in a few basic ones: each name goes through a local name to UTF-8, and
 * each line ends in the AtLine that takes a number.
 */
#include "core_interface/xml/DomLocation.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/LineTrackingDOMParser.h"

#include <xercesc/util/XMLString.hpp>

namespace DomLocation {

const XMLCh* LocalName(const xercesc::DOMNode* node) {
    if (node == nullptr)
        return nullptr;
    if (const XMLCh* local = node->getLocalName(); local != nullptr)
        return local;
    // A DOM built without namespaces keeps the prefix in the name.
    const XMLCh* name = node->getNodeName();
    const int colon = xercesc::XMLString::indexOf(name, u':');
    // The result points into the node's own name, so nothing is copied or freed: for "p:Row" the
    // colon is at 1 and the pointer moves on by 2.
    return colon >= 0 ? name + colon + 1 : name;
}

std::string NameOf(const xercesc::DOMNode* node) {
    return BaseTranslator::ToString(LocalName(node));
}

std::string AtLine(const xercesc::DOMNode* node) {
    return AtLine(LineTrackingDOMParser::LineOf(node));
}

std::string AtLine(const TableCell& cell) {
    return AtLine(cell.Line());
}

std::string AtLine(XMLFileLoc line) {
    return line > 0 ? " (line " + std::to_string(line) + ")" : std::string();
}

std::string NameOf(const TableCell& cell) {
    return BaseTranslator::ToString(cell.LocalName());
}

std::string TextOf(const xercesc::DOMNode* element) {
    std::string text;
    for (const xercesc::DOMNode* child = element != nullptr ? element->getFirstChild() : nullptr;
         child != nullptr; child = child->getNextSibling()) {
        switch (child->getNodeType()) {
        case xercesc::DOMNode::TEXT_NODE:
        case xercesc::DOMNode::CDATA_SECTION_NODE:
            text += BaseTranslator::ToString(child->getNodeValue());
            break;
        // An entity reference has no value of its own; its text is in the nodes beneath it.
        case xercesc::DOMNode::ENTITY_REFERENCE_NODE:
            text += BaseTranslator::ToString(child->getTextContent());
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace DomLocation
