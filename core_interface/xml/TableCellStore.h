#pragma once
// Where LineTrackingDOMParser keeps the cells of a model's large tables
// instead of building them as DOM nodes: each cell's attributes in one text
// arena (names interned), its tag and the line of its start tag; what a
// cell holds (blanks, an Extension) is dropped, as the readers read only a
// cell's attributes. A table's other element children (an Extension, a
// cell written with prefixes) stay DOM elements and are listed here in
// their place, so a table's children keep their document order. Filled
// while one document is parsed, then only read, except for the memo a
// reader keeps for each table (TableMemo).

#include "core_interface/xml/TableMemo.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/util/RefVectorOf.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TableCellStore {
public:
    // One element child of a table: a DOM element, or a cell kept here.
    struct Entry {
        // The child as a DOM element; null for a cell kept here.
        const xercesc::DOMElement* element;
        // attributeCount times: the name's id, the value, a 0.
        const XMLCh* attributes;
        std::uint32_t line;
        std::uint16_t attributeCount;
        std::uint16_t tag;
    };
    using Table = std::vector<Entry>;

    // The index of the table that `element` opens, or -1 when its children
    // are not kept here: a covariance, design or estimate table (PMML or
    // karst-ml) directly under its model element.
    int OpenTable(const xercesc::DOMElement* element);

    // Keeps a child of table `table` here when it is a plain cell:
    // the table's cell tag without a prefix, its attributes without
    // prefixes or namespace declarations. False when it must be built.
    bool AddCell(int table, const XMLCh* qualifiedName,
                 const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, XMLSize_t count,
                 std::uint32_t line);
    // Lists a child that was built as a DOM element.
    void AddElement(int table, const xercesc::DOMElement* element);

    // The children of `table` kept or listed here; null when none are.
    const Table* Find(const xercesc::DOMNode* table) const;
    // The id of an ASCII name; -1 when no cell kept here uses it.
    int FindName(const char* name) const;
    // The text of a name id.
    const XMLCh* Name(std::uint16_t id) const { return nameTexts_[id]; }

    // What a reader kept for the table whose children Find gave; null
    // until one is kept. Safe from any thread. The memo is made here, so
    // that no part of it (its shared count included) is a plug-in's code.
    std::shared_ptr<const TableMemo> Memo(const Table& table) const;
    void KeepMemo(const Table& table, std::vector<std::string> key,
                  std::vector<std::vector<double>> cells) const;

    void Clear();
    void Swap(TableCellStore& other) noexcept;

private:
    int nameId(const XMLCh* name);
    int attributeNameId(std::size_t position, const XMLCh* name);
    XMLCh* allocate(std::size_t chars);

    struct OpenedTable {
        const xercesc::DOMNode* node;
        const XMLCh* cellTag;
        // The cell tag's name id; -1 when the ids ran out.
        int tag;
        Table children;
        // Under memoMutex_.
        mutable std::shared_ptr<const TableMemo> memo;
    };
    const OpenedTable* openedOf(const Table& table) const;

    std::vector<OpenedTable> tables_;
    // A deque never moves its strings, so the views in nameIds_ hold.
    std::deque<std::u16string> names_;
    // Each name's text by id, read once per attribute looked up.
    std::vector<const XMLCh*> nameTexts_;
    std::unordered_map<std::u16string_view, std::uint16_t> nameIds_;
    std::vector<std::unique_ptr<XMLCh[]>> blocks_;
    std::size_t blockLeft_ = 0;
    // The name ids and value lengths of the cell being added.
    std::vector<int> ids_;
    std::vector<std::size_t> lengths_;
    // By attribute position, the name id seen there last.
    std::vector<int> recentIds_;
    XMLCh* blockNext_ = nullptr;
    mutable std::mutex memoMutex_;
};
