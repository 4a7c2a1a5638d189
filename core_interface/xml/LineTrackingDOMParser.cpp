#include "core_interface/xml/LineTrackingDOMParser.h"

#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/sax/Locator.hpp>

#include <algorithm>
#include <mutex>

// The live parsers, so that the static LineOf finds the table that holds a
// node. Look-ups happen when a message names an element, never per cell of
// a case, so one lock is cheap enough.
class LineTrackingDOMParser::Registry {
public:
    static Registry& Instance() {
        static Registry registry;
        return registry;
    }
    void Add(const LineTrackingDOMParser* parser) {
        const std::lock_guard<std::mutex> lock(mutex_);
        parsers_.push_back(parser);
    }
    void Remove(const LineTrackingDOMParser* parser) {
        const std::lock_guard<std::mutex> lock(mutex_);
        parsers_.erase(std::remove(parsers_.begin(), parsers_.end(), parser), parsers_.end());
    }
    std::mutex& Mutex() { return mutex_; }
    XMLFileLoc LineOf(const xercesc::DOMNode* node) {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const LineTrackingDOMParser* parser : parsers_) {
            if (const XMLFileLoc line = parser->lineOf(node))
                return line;
        }
        return 0;
    }

private:
    std::mutex mutex_;
    std::vector<const LineTrackingDOMParser*> parsers_;
};

LineTrackingDOMParser::LineTrackingDOMParser() {
    Registry::Instance().Add(this);
}

LineTrackingDOMParser::~LineTrackingDOMParser() {
    Registry::Instance().Remove(this);
}

XMLFileLoc LineTrackingDOMParser::LineOf(const xercesc::DOMNode* node) {
    if (node == nullptr || node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return 0;
    return Registry::Instance().LineOf(node);
}

XMLFileLoc LineTrackingDOMParser::lineOf(const xercesc::DOMNode* node) const {
    const auto byNode = [](const ElementLine& a, const ElementLine& b) {
        return std::less<const xercesc::DOMNode*>()(a.first, b.first);
    };
    if (!sorted_) {
        std::sort(lines_.begin(), lines_.end(), byNode);
        sorted_ = true;
    }
    const auto found = std::lower_bound(lines_.begin(), lines_.end(), ElementLine{node, 0}, byNode);
    return found != lines_.end() && found->first == node ? found->second : 0;
}

void LineTrackingDOMParser::startDocument() {
    // The previous document, and the nodes its table names, are gone.
    pending_.clear();
    {
        const std::lock_guard<std::mutex> lock(Registry::Instance().Mutex());
        lines_.clear();
        sorted_ = true;
    }
    XercesDOMParser::startDocument();
}

void LineTrackingDOMParser::endDocument() {
    XercesDOMParser::endDocument();
    const std::lock_guard<std::mutex> lock(Registry::Instance().Mutex());
    lines_.swap(pending_);
    sorted_ = false;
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
    pending_.emplace_back(element, locator->getLineNumber());
}
