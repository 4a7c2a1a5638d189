#pragma once
// The element children of a model's large table (PCovMatrix, PPMatrix,
// ParamMatrix and their karst-ml twins) as the readers see them, in
// document order. A document parsed by LineTrackingDOMParser keeps the
// plain cells of those tables out of the DOM (half a million DOM elements,
// their attribute nodes and the blanks between them were most of a large
// document's reading time and memory); any other DOM lists the table's
// element children. A cell answers the questions the readers ask of an
// element (its tag, an attribute, its line) the same way either way.

#include "core_interface/xml/TableCellStore.h"

#include <xercesc/dom/DOMElement.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class TableCell {
public:
    // An attribute name resolved once for all the cells of one table, so
    // that a kept cell finds it by its name id instead of by its text.
    struct Name {
        const char* text;
        // The store's id of the name; -1 when no kept cell has it.
        int id;
    };

    explicit TableCell(const xercesc::DOMElement* element) : element_(element) {}
    TableCell(const TableCellStore& store, const TableCellStore::Entry& entry);

    // The attribute's value as BaseTranslator::GetAttribute finds it; null
    // when the cell lacks it.
    const XMLCh* Attribute(const char* name) const;
    // The same, for a name that TableCells::Resolve gave for this cell's table.
    const XMLCh* Attribute(const Name& name) const;
    // The tag without its prefix, and as written.
    const XMLCh* LocalName() const;
    const XMLCh* TagName() const;
    // The line of the start tag; 0 when unknown.
    XMLFileLoc Line() const;

private:
    const xercesc::DOMElement* element_ = nullptr;
    const TableCellStore* store_ = nullptr;
    const TableCellStore::Entry* entry_ = nullptr;
};

class TableCells {
public:
    class Iterator {
    public:
        Iterator(const TableCells& cells, std::size_t index) : cells_(&cells), index_(index) {}
        TableCell operator*() const { return (*cells_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

    private:
        const TableCells* cells_;
        std::size_t index_;
    };

    // The children of `table` (an element of any kind); none for null.
    static TableCells Of(const xercesc::DOMElement* table);

    std::size_t size() const { return kept_ != nullptr ? kept_->size() : built_.size(); }
    bool empty() const { return size() == 0; }
    TableCell operator[](std::size_t index) const;
    // What a reader kept for this table of this document (TableMemo); null
    // when nothing is kept, or when the table's cells are DOM elements (a
    // document from another parser keeps no memo and is always read).
    std::shared_ptr<const TableMemo> Memo() const;
    void KeepMemo(std::vector<std::string> key, std::vector<std::vector<double>> cells) const;
    // `name` made ready for Attribute(const TableCell::Name&) on these cells.
    TableCell::Name Resolve(const char* name) const;
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }

private:
    // The parser's list of the table's children, or the DOM's.
    const TableCellStore* store_ = nullptr;
    const TableCellStore::Table* kept_ = nullptr;
    std::vector<const xercesc::DOMElement*> built_;
};
