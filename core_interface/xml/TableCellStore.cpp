/*
 * Packs a large table's plain cells into blocks of UTF-16 text and answers look-ups on them.
 * OpenTable gives the index that AddCell and AddElement take to append children in document order.
 * When AddCell returns false the table's list is unchanged, so the child can still be built and
 * listed with AddElement. Entries point into the blocks, and one set of name ids serves all tables
 * of a store, so blocks, names and tables must be cleared or swapped together.
 */
#include "core_interface/xml/TableCellStore.h"

#include <xercesc/util/XMLString.hpp>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A table and the tag of its cells. The readers find a table by its local
// name; a cell is kept out of the DOM only when written without a prefix,
// so a reader that compares the tag as written sees the same name.
struct LargeTable {
    const XMLCh* table;
    const XMLCh* cell;
};

constexpr LargeTable kLargeTables[] = {
    {u"PCovMatrix", u"PCovCell"},   {u"PPMatrix", u"PPCell"},   {u"ParamMatrix", u"PCell"},
    {u"pcov-matrix", u"pcov-cell"}, {u"pp-matrix", u"pp-cell"}, {u"p-table", u"p-cell"},
};

constexpr const XMLCh* kModelElements[] = {u"GeneralRegressionModel", u"regression-model"};

// The upper limit of an ordinary block; a single longer request gets a block of its own size.
constexpr std::size_t kBlockChars = std::size_t{1} << 16;

const XMLCh* LocalNameOf(const xercesc::DOMNode* node) {
    if (node == nullptr)
        return nullptr;
    const XMLCh* local = node->getLocalName();
    // A node created without namespace support has no local name, so its full name stands in.
    return local != nullptr ? local : node->getNodeName();
}

bool IsModelElement(const xercesc::DOMNode* node) {
    const XMLCh* name = LocalNameOf(node);
    return name != nullptr && std::any_of(std::begin(kModelElements), std::end(kModelElements),
                                          [name](const XMLCh* model) {
                                              return xercesc::XMLString::equals(name, model);
                                          });
}

// The parent is checked as well as the name: a PPMatrix inside an Extension gives null, and its
// cells become DOM elements.
const XMLCh* CellTagOf(const xercesc::DOMElement* element) {
    const XMLCh* name = LocalNameOf(element);
    if (name == nullptr || !IsModelElement(element->getParentNode()))
        return nullptr;
    for (const LargeTable& table : kLargeTables) {
        if (xercesc::XMLString::equals(name, table.table))
            return table.cell;
    }
    return nullptr;
}

// xmlns, xmlns:p and every prefixed name are left to the DOM, whose
// attribute look-up knows their rules.
bool IsPlainAttribute(const xercesc::XMLAttr& attribute) {
    const XMLCh* prefix = attribute.getPrefix();
    return (prefix == nullptr || *prefix == 0) &&
           !xercesc::XMLString::equals(attribute.getQName(), u"xmlns");
}

} // namespace

int TableCellStore::OpenTable(const xercesc::DOMElement* element) {
    const XMLCh* cellTag = CellTagOf(element);
    if (cellTag == nullptr)
        return -1;
    // This push may move the tables already opened, so a pointer from Find holds only until the
    // next OpenTable. A tag of -1 still opens the table, but AddCell then refuses its cells.
    tables_.push_back(OpenedTable{element, cellTag, nameId(cellTag), {}, nullptr});
    return static_cast<int>(tables_.size() - 1);
}

// Works in two passes: the first checks and measures all attributes, the second copies them, so a
// refused cell takes no block space. The table index must come from OpenTable and not be -1.
bool TableCellStore::AddCell(int table, const XMLCh* qualifiedName,
                             const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes,
                             XMLSize_t count, std::uint32_t line) {
    OpenedTable& opened = tables_[static_cast<std::size_t>(table)];
    if (!xercesc::XMLString::equals(qualifiedName, opened.cellTag) ||
        count > std::numeric_limits<std::uint16_t>::max())
        return false;
    if (opened.tag < 0)
        return false;
    std::size_t chars = 0;
    ids_.resize(count);
    lengths_.resize(count);
    for (XMLSize_t i = 0; i < count; ++i) {
        const xercesc::XMLAttr& attribute = *attributes.elementAt(i);
        if (!IsPlainAttribute(attribute))
            return false;
        ids_[i] = attributeNameId(i, attribute.getName());
        if (ids_[i] < 0)
            return false;
        lengths_[i] = xercesc::XMLString::stringLen(attribute.getValue());
        // The 2 is the name id before the value and the 0 after it: the value "12" takes 4
        // characters.
        chars += 2 + lengths_[i];
    }
    // A cell without attributes asks for 0 characters and may get null here; its attributeCount of
    // 0 keeps readers from following the pointer.
    XMLCh* text = allocate(chars);
    XMLCh* next = text;
    // An id can itself be 0, so readers must step by attributeCount and not take a 0 in the id's
    // place for an end.
    for (XMLSize_t i = 0; i < count; ++i) {
        *next++ = static_cast<XMLCh>(ids_[i]);
        const XMLCh* value = attributes.elementAt(i)->getValue();
        next = std::copy(value, value + lengths_[i], next);
        *next++ = 0;
    }
    opened.children.push_back(Entry{nullptr, text, line, static_cast<std::uint16_t>(count),
                                    static_cast<std::uint16_t>(opened.tag)});
    return true;
}

void TableCellStore::AddElement(int table, const xercesc::DOMElement* element) {
    tables_[static_cast<std::size_t>(table)].children.push_back(Entry{element, nullptr, 0, 0, 0});
}

// Matches by node address. A table that was opened but got no children gives an empty list, not
// null.
const TableCellStore::Table* TableCellStore::Find(const xercesc::DOMNode* table) const {
    for (const OpenedTable& opened : tables_) {
        if (opened.node == table)
            return &opened.children;
    }
    return nullptr;
}

// Compares addresses, so the caller must pass the very list Find returned; a copy of it matches
// nothing, and then no memo is found or kept.
const TableCellStore::OpenedTable* TableCellStore::openedOf(const Table& table) const {
    for (const OpenedTable& opened : tables_) {
        if (&opened.children == &table)
            return &opened;
    }
    return nullptr;
}

std::shared_ptr<const TableMemo> TableCellStore::Memo(const Table& table) const {
    const OpenedTable* opened = openedOf(table);
    if (opened == nullptr)
        return nullptr;
    const std::lock_guard<std::mutex> lock(memoMutex_);
    // The returned copy shares ownership, so a reader's memo stays alive even if another thread
    // replaces it.
    return opened->memo;
}

void TableCellStore::KeepMemo(const Table& table, std::vector<std::string> key,
                              std::vector<std::vector<double>> cells) const {
    if (const OpenedTable* opened = openedOf(table)) {
        // Built before the lock is taken, so other threads don't wait for the allocation. A later
        // memo replaces the earlier one.
        auto memo = std::make_shared<const TableMemo>(std::move(key), std::move(cells));
        const std::lock_guard<std::mutex> lock(memoMutex_);
        opened->memo = std::move(memo);
    }
}

// Ends the life of every entry, name and memo pointer held here. recentIds_ must go with the names
// it indexes, and blockLeft_ must be 0 or the next cell would be written into a freed block.
void TableCellStore::Clear() {
    tables_.clear();
    names_.clear();
    nameTexts_.clear();
    nameIds_.clear();
    recentIds_.clear();
    blocks_.clear();
    blockLeft_ = 0;
    blockNext_ = nullptr;
}

// Swapping the containers leaves their elements in place, so the views, name pointers and entry
// texts stay valid. ids_ and lengths_ are refilled for each cell and needn't move. No lock is
// taken, so neither store may be in use by another thread.
void TableCellStore::Swap(TableCellStore& other) noexcept {
    tables_.swap(other.tables_);
    names_.swap(other.names_);
    nameTexts_.swap(other.nameTexts_);
    nameIds_.swap(other.nameIds_);
    recentIds_.swap(other.recentIds_);
    blocks_.swap(other.blocks_);
    std::swap(blockLeft_, other.blockLeft_);
    std::swap(blockNext_, other.blockNext_);
}

// -1 once the ids run out; the cell is then built as a DOM element.
int TableCellStore::FindName(const char* name) const {
    if (name == nullptr)
        return -1;
    // Widens byte by byte, which is right for ASCII only: a UTF-8 character of two bytes would
    // become two units and match nothing.
    std::u16string text;
    for (; *name != 0; ++name)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*name)));
    const auto found = nameIds_.find(std::u16string_view(text));
    return found == nameIds_.end() ? -1 : found->second;
}

int TableCellStore::nameId(const XMLCh* name) {
    const std::u16string_view text(name);
    const auto found = nameIds_.find(text);
    if (found != nameIds_.end())
        return found->second;
    // Ids run from 0 to 65535 so that each fits one character of the packed text. Names already
    // known are still found once the ids are used up.
    if (names_.size() > std::numeric_limits<std::uint16_t>::max())
        return -1;
    names_.emplace_back(text);
    nameTexts_.push_back(names_.back().c_str());
    const auto id = static_cast<std::uint16_t>(names_.size() - 1);
    // The key must view the stored string, since the map copies no text and `name` belongs to the
    // caller.
    nameIds_.emplace(names_.back(), id);
    return id;
}

// The cells of a table name their attributes in the same order, so the
// name at a position is most often the one seen there last.
int TableCellStore::attributeNameId(std::size_t position, const XMLCh* name) {
    if (position < recentIds_.size() && recentIds_[position] >= 0 &&
        xercesc::XMLString::equals(nameTexts_[static_cast<std::size_t>(recentIds_[position])],
                                   name))
        return recentIds_[position];
    const int id = nameId(name);
    // Positions not seen yet hold -1, which the test above skips before indexing nameTexts_.
    if (position >= recentIds_.size())
        recentIds_.resize(position + 1, -1);
    recentIds_[position] = id;
    return id;
}

// Returned space stays at its address until Clear, because a full block is kept and a new one
// started; what was left of the old block goes unused.
XMLCh* TableCellStore::allocate(std::size_t chars) {
    if (chars > blockLeft_) {
        // Blocks grow from 1 Ki characters, so a small document's few cells
        // take a small block.
        const std::size_t grown = std::size_t{1024} << std::min<std::size_t>(blocks_.size(), 6);
        // Sizes double from 1024 to 65536 at the seventh block and then stay there. A cell of
        // 100000 characters gets exactly that many and leaves nothing over.
        const std::size_t size = std::max(chars, std::min(grown, kBlockChars));
        // Not zeroed: every character is written before it is read.
        blocks_.push_back(std::unique_ptr<XMLCh[]>(new XMLCh[size]));
        blockNext_ = blocks_.back().get();
        blockLeft_ = size;
    }
    XMLCh* start = blockNext_;
    blockNext_ += chars;
    blockLeft_ -= chars;
    return start;
}
