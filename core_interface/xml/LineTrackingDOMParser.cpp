#include "core_interface/xml/LineTrackingDOMParser.h"

#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/sax/Locator.hpp>

#include <cstdint>

namespace {

// The DOM user-data key under which the line is kept; the line itself is
// stored in the pointer, so nothing is allocated per element.
const XMLCh kLineKey[] = u"quillon:line";

} // namespace

XMLFileLoc LineTrackingDOMParser::LineOf(const xercesc::DOMNode* node) {
    if (node == nullptr || node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return 0;
    return static_cast<XMLFileLoc>(reinterpret_cast<std::uintptr_t>(node->getUserData(kLineKey)));
}

void LineTrackingDOMParser::startElement(const xercesc::XMLElementDecl& elemDecl,
                                         const unsigned int urlId, const XMLCh* const elemPrefix,
                                         const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                                         const XMLSize_t attrCount, const bool isEmpty,
                                         const bool isRoot) {
    XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty,
                                  isRoot);
    // An empty element is closed at once, so the parser is back on its
    // parent and the new element is the parent's last child.
    xercesc::DOMNode* element = getCurrentNode();
    if (isEmpty && element != nullptr)
        element = element->getLastChild();
    const xercesc::Locator* locator = getScanner()->getLocator();
    if (element == nullptr || locator == nullptr)
        return;
    const auto line = static_cast<std::uintptr_t>(locator->getLineNumber());
    element->setUserData(kLineKey, reinterpret_cast<void*>(line), nullptr);
}
