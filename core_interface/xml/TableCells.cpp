/*
 * Reads a table's children through one interface over two sources. TableCells::Of asks the parser
 * for its kept list and walks the DOM only when there is none; kept_ then decides how indexing and
 * memos work. Within a kept list, each TableCell chooses again by entry_, since DOM elements can
 * stand among packed cells. These objects hold plain pointers, so the document and its store must
 * outlive them.
 */
#include "core_interface/xml/TableCells.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/DomLocation.h"
#include "core_interface/xml/LineTrackingDOMParser.h"

#include <utility>

namespace {

// name is ASCII (the readers' attribute names).
bool SameName(const XMLCh* stored, const char* name) {
    // The cast keeps a byte above 127 from turning negative where char is signed.
    while (*stored != 0 && *name != 0 && *stored == static_cast<unsigned char>(*name)) {
        ++stored;
        ++name;
    }
    // Both must have ended, so a name that is only the start of the other doesn't match.
    return *stored == 0 && *name == 0;
}

} // namespace

TableCell::TableCell(const TableCellStore& store, const TableCellStore::Entry& entry)
    : element_(entry.element), store_(&store), entry_(entry.element == nullptr ? &entry : nullptr) {
}

const XMLCh* TableCell::Attribute(const char* name) const {
    if (entry_ == nullptr)
        return BaseTranslator::GetAttribute(element_, name);
    if (name == nullptr)
        return nullptr;
    const XMLCh* next = entry_->attributes;
    for (std::uint16_t i = 0; i < entry_->attributeCount; ++i) {
        const XMLCh* value = next + 1;
        if (SameName(store_->Name(*next), name))
            return value;
        // Steps over the value and its 0 to the next id: for the value "12" that is 3 characters
        // past its start.
        next = value + std::char_traits<XMLCh>::length(value) + 1;
    }
    return nullptr;
}

const XMLCh* TableCell::Attribute(const Name& name) const {
    // A listed DOM element has no ids, so it is searched by text.
    if (entry_ == nullptr)
        return Attribute(name.text);
    // Without this test, -1 would be cast to 65535, which is a valid id.
    if (name.id < 0)
        return nullptr;
    const XMLCh* next = entry_->attributes;
    for (std::uint16_t i = 0; i < entry_->attributeCount; ++i) {
        const XMLCh* value = next + 1;
        if (*next == static_cast<XMLCh>(name.id))
            return value;
        next = value + std::char_traits<XMLCh>::length(value) + 1;
    }
    return nullptr;
}

const XMLCh* TableCell::LocalName() const {
    return entry_ != nullptr ? store_->Name(entry_->tag) : DomLocation::LocalName(element_);
}

const XMLCh* TableCell::TagName() const {
    return entry_ != nullptr ? store_->Name(entry_->tag) : element_->getTagName();
}

XMLFileLoc TableCell::Line() const {
    return entry_ != nullptr ? entry_->line : LineTrackingDOMParser::LineOf(element_);
}

TableCells TableCells::Of(const xercesc::DOMElement* table) {
    TableCells cells;
    if (table == nullptr)
        return cells;
    // store_ must be set whenever the list isn't null, as indexing then dereferences it.
    cells.kept_ = LineTrackingDOMParser::KeptChildren(table, cells.store_);
    if (cells.kept_ != nullptr)
        return cells;
    for (const xercesc::DOMElement* child = BaseTranslator::GetFirstChildElt(table);
         child != nullptr; child = BaseTranslator::GetNextSiblingElt(child))
        cells.built_.push_back(child);
    return cells;
}

// Keeps the pointer, not a copy, so `name` must outlive the result. Without a store the id is -1,
// which does no harm because DOM cells use the text.
TableCell::Name TableCells::Resolve(const char* name) const {
    return TableCell::Name{name, store_ != nullptr ? store_->FindName(name) : -1};
}

// The index isn't checked and must be below size().
TableCell TableCells::operator[](std::size_t index) const {
    return kept_ != nullptr ? TableCell(*store_, (*kept_)[index]) : TableCell(built_[index]);
}

std::shared_ptr<const TableMemo> TableCells::Memo() const {
    return kept_ != nullptr ? store_->Memo(*kept_) : nullptr;
}

void TableCells::KeepMemo(std::vector<std::string> key,
                          std::vector<std::vector<double>> cells) const {
    if (kept_ != nullptr)
        store_->KeepMemo(*kept_, std::move(key), std::move(cells));
}
