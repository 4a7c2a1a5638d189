#pragma once
// A Xerces-C++ DOM parser that records, for every element it builds, the
// line where the element's start tag ends. Reading errors quote that line
// (LineOf), so a person can find the element at fault. A host gets the
// lines by parsing with this class instead of xercesc::XercesDOMParser;
// every setting of the base parser is unchanged.
//
// The lines are kept in a table beside the DOM (element, line) rather than
// as Xerces user data on each node: user data costs a hash-table entry per
// element and a walk over the whole table when the document is released,
// which for a document of half a million elements was most of its reading
// time. The table lives as long as the parser's document.
//
// The plain cells of a model's large tables (TableCellStore says which) are
// not built as DOM elements at all, nor the blanks between them: they are
// kept in a TableCellStore beside the DOM, read through TableCells.

#include "core_interface/xml/TableCellStore.h"

#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <utility>
#include <vector>

class LineTrackingDOMParser : public xercesc::XercesDOMParser {
public:
    LineTrackingDOMParser();
    ~LineTrackingDOMParser() override;
    LineTrackingDOMParser(const LineTrackingDOMParser&) = delete;
    LineTrackingDOMParser& operator=(const LineTrackingDOMParser&) = delete;

    // The line recorded for the node by a live parser, or 0 when the node
    // was not built by one (or is not an element). Safe from any thread.
    static XMLFileLoc LineOf(const xercesc::DOMNode* node);
    // The children of `table` that a live parser kept or listed, and the
    // store that holds them (set when found); null when no parser did.
    static const TableCellStore::Table* KeptChildren(const xercesc::DOMNode* table,
                                                     const TableCellStore*& store);

protected:
    void startDocument() override;
    void endDocument() override;
    void startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId,
                      const XMLCh* const elemPrefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList,
                      const XMLSize_t attrCount, const bool isEmpty, const bool isRoot) override;
    void endElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId,
                    const bool isRoot, const XMLCh* const elemPrefix) override;
    void docCharacters(const XMLCh* const chars, const XMLSize_t length,
                       const bool cdataSection) override;
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length,
                             const bool cdataSection) override;
    void docComment(const XMLCh* const comment) override;
    void docPI(const XMLCh* const target, const XMLCh* const data) override;

private:
    class Registry;
    using ElementLine = std::pair<const xercesc::DOMNode*, XMLFileLoc>;

    // 0 when the node is not in this parser's table; the caller holds the
    // registry's lock.
    XMLFileLoc lineOf(const xercesc::DOMNode* node) const;
    bool insideKeptCell() const;

    // The elements of the document being parsed, in document order, seen
    // by no other thread; published into lines_ when the document ends.
    std::vector<ElementLine> pending_;
    // The parsed document's table, under the registry's lock; sorted by
    // node on the first look-up.
    mutable std::vector<ElementLine> lines_;
    mutable bool sorted_ = true;

    // For each open element: the pending store's index of the table it
    // opens, kNotATable, or kInsideKeptCell for a kept cell and all it holds.
    static constexpr int kNotATable = -1;
    static constexpr int kInsideKeptCell = -2;
    std::vector<int> open_;
    TableCellStore pendingCells_;
    // The parsed document's cells, under the registry's lock.
    TableCellStore cells_;
};
