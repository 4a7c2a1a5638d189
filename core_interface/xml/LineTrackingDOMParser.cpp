/*
 * Lets Xerces build the DOM while noting each built element's line and diverting plain table cells
 * into a TableCellStore. The open_ stack carries the state from startElement to endElement, and
 * the content callbacks look at its top to decide whether the base parser hears of an event.
 * Results gather in the pending members without a lock and are swapped into the published ones,
 * under the registry's mutex, when the document ends. The static look-ups go through the registry,
 * which asks the live parsers one after another under that same mutex.
 */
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
    // Each parser's constructor calls this, so the registry is complete before any parser is and,
    // for parsers with static storage, is destroyed after them.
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
        // Zero from a parser means the node is not in its table, so the search goes on to the next
        // one. The mutex stays held throughout because lineOf may sort the parser's table.
        for (const LineTrackingDOMParser* parser : parsers_) {
            if (const XMLFileLoc line = parser->lineOf(node))
                return line;
        }
        return 0;
    }
    const TableCellStore::Table* KeptChildren(const xercesc::DOMNode* table,
                                              const TableCellStore*& store) {
        // The lock covers the search only. The returned pointers lead into the parser's own store,
        // so they hold only while that parser lives and does not start another document.
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const LineTrackingDOMParser* parser : parsers_) {
            if (const TableCellStore::Table* children = parser->cells_.Find(table)) {
                store = &parser->cells_;
                return children;
            }
        }
        return nullptr;
    }

private:
    std::mutex mutex_;
    std::vector<const LineTrackingDOMParser*> parsers_;
};

LineTrackingDOMParser::LineTrackingDOMParser() {
    Registry::Instance().Add(this);
}

LineTrackingDOMParser::~LineTrackingDOMParser() {
    // Runs before the members are destroyed and waits for the mutex, so a look-up on another
    // thread cannot be left reading a dying table.
    Registry::Instance().Remove(this);
}

XMLFileLoc LineTrackingDOMParser::LineOf(const xercesc::DOMNode* node) {
    if (node == nullptr || node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return 0;
    return Registry::Instance().LineOf(node);
}

const TableCellStore::Table* LineTrackingDOMParser::KeptChildren(const xercesc::DOMNode* table,
                                                                 const TableCellStore*& store) {
    return table == nullptr ? nullptr : Registry::Instance().KeptChildren(table, store);
}

XMLFileLoc LineTrackingDOMParser::lineOf(const xercesc::DOMNode* node) const {
    const auto byNode = [](const ElementLine& a, const ElementLine& b) {
        // The nodes are unrelated objects; std::less guarantees a total order over such pointers,
        // which the built-in comparison does not.
        return std::less<const xercesc::DOMNode*>()(a.first, b.first);
    };
    // Sorting waits for the first look-up, so a document nobody asks about never pays for it. It
    // changes mutable members in a const method, which is sound only under the registry's lock.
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
    pendingCells_.Clear();
    open_.clear();
    {
        // Look-ups from other threads may be reading these tables. The pending members above need
        // no lock, as only the parsing thread touches them.
        const std::lock_guard<std::mutex> lock(Registry::Instance().Mutex());
        lines_.clear();
        sorted_ = true;
        cells_.Clear();
    }
    XercesDOMParser::startDocument();
}

void LineTrackingDOMParser::endDocument() {
    XercesDOMParser::endDocument();
    const std::lock_guard<std::mutex> lock(Registry::Instance().Mutex());
    // The swap leaves pending_ with the table emptied in startDocument. Until this point look-ups
    // find nothing for the document being parsed. Entries arrive in document order, not address
    // order, hence the cleared flag.
    lines_.swap(pending_);
    sorted_ = false;
    cells_.Swap(pendingCells_);
}

void LineTrackingDOMParser::startElement(const xercesc::XMLElementDecl& elemDecl,
                                         const unsigned int urlId, const XMLCh* const elemPrefix,
                                         const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                                         const XMLSize_t attrCount, const bool isEmpty,
                                         const bool isRoot) {
    if (isRoot)
        open_.clear();
    const int parent = open_.empty() ? kNotATable : open_.back();
    if (parent == kInsideKeptCell) {
        // A nested element with content adds its own marker, so its end tag removes that one and
        // the cell's marker stays until the cell itself closes.
        if (!isEmpty)
            open_.push_back(kInsideKeptCell);
        return;
    }
    const xercesc::Locator* locator = getScanner()->getLocator();
    const XMLFileLoc line = locator != nullptr ? locator->getLineNumber() : 0;
    // Only a direct child of a table is offered to the store. If the store declines it, the
    // element is built as a normal DOM node below.
    if (parent >= 0 && pendingCells_.AddCell(parent, elemDecl.getFullName(), attrList, attrCount,
                                             static_cast<std::uint32_t>(line))) {
        if (!isEmpty)
            open_.push_back(kInsideKeptCell);
        return;
    }
    XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty,
                                  isRoot);
    // An empty element is closed at once, so the parser is back on its
    // parent and the new element is the parent's last child.
    xercesc::DOMNode* node = getCurrentNode();
    if (isEmpty && node != nullptr)
        node = node->getLastChild();
    auto* element = node != nullptr && node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE
                        ? static_cast<xercesc::DOMElement*>(node)
                        : nullptr;
    // Pushed even when no element was found, because endElement pops without knowing what happened
    // here.
    if (!isEmpty)
        open_.push_back(element != nullptr ? pendingCells_.OpenTable(element) : kNotATable);
    if (element == nullptr)
        return;
    // A child that was built as a node is still listed with its table, next to the cells that were
    // kept.
    if (parent >= 0)
        pendingCells_.AddElement(parent, element);
    if (locator != nullptr)
        pending_.emplace_back(element, line);
}

void LineTrackingDOMParser::endElement(const xercesc::XMLElementDecl& elemDecl,
                                       const unsigned int urlId, const bool isRoot,
                                       const XMLCh* const elemPrefix) {
    // Must be read before the pop, which removes the marker it tests. The base parser never saw
    // the start of a kept element, so passing on its end would close the wrong node.
    const bool kept = insideKeptCell();
    if (!open_.empty())
        open_.pop_back();
    if (!kept)
        XercesDOMParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
}

// A kept cell's content is dropped, as are the blanks between a table's
// kept cells (they would be text nodes joined into one): the readers read
// neither.
void LineTrackingDOMParser::docCharacters(const XMLCh* const chars, const XMLSize_t length,
                                          const bool cdataSection) {
    if (insideKeptCell())
        return;
    // Only blanks directly inside a table are dropped. A CDATA section, or a run with any other
    // character in it, is passed on whole.
    if (!cdataSection && !open_.empty() && open_.back() >= 0 &&
        std::all_of(chars, chars + length,
                    [](XMLCh c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }))
        return;
    XercesDOMParser::docCharacters(chars, length, cdataSection);
}

void LineTrackingDOMParser::ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length,
                                                const bool cdataSection) {
    // A kept cell has no node of its own, so content passed on from inside it would be attached to
    // the node around it. The comment and processing-instruction callbacks hold back for the same
    // reason.
    if (!insideKeptCell())
        XercesDOMParser::ignorableWhitespace(chars, length, cdataSection);
}

void LineTrackingDOMParser::docComment(const XMLCh* const comment) {
    if (!insideKeptCell())
        XercesDOMParser::docComment(comment);
}

void LineTrackingDOMParser::docPI(const XMLCh* const target, const XMLCh* const data) {
    if (!insideKeptCell())
        XercesDOMParser::docPI(target, data);
}

bool LineTrackingDOMParser::insideKeptCell() const {
    return !open_.empty() && open_.back() == kInsideKeptCell;
}
