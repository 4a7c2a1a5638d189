#include "plugin/CovariancePlaces.h"

#include "core_interface/xml/PMMLModelTags.h"
#include "plugin/GeneralRegressionParse.h"
#include "plugin/PCovCellForm.h"
#include "plugin/ReaderError.h"

#include <algorithm>
#include <vector>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;

} // namespace

// The places seen so far, each a number pair (row side, column side), with
// the value and line of the cell that gave it, kept in document order. The
// open-addressed index over them is brought up to date only when a place
// is looked up: a document that lists one triangle never asks (SeenPlaces
// answers), so half a million cells cost no scattered writes.
class CovariancePlaces::PlaceTable {
public:
    struct Place {
        double value;
        XMLFileLoc line;
    };

    explicit PlaceTable(std::size_t expected) { entries_.reserve(expected); }

    const Place* Find(std::uint64_t key) {
        catchUp();
        for (std::size_t at = slotOf(key);; at = (at + 1) & mask_) {
            if (slots_[at] == kEmpty)
                return nullptr;
            if (entries_[slots_[at]].key == key)
                return &entries_[slots_[at]].place;
        }
    }

    // The key is not in the table yet.
    void Insert(std::uint64_t key, const Place& place) { entries_.push_back(Entry{key, place}); }

private:
    static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
    struct Entry {
        std::uint64_t key;
        Place place;
    };

    std::size_t slotOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void catchUp() {
        if (slots_.size() < 2 * entries_.size() + 16) {
            int bits = 4;
            while ((std::size_t{1} << bits) < 2 * entries_.capacity() + 16)
                ++bits;
            slots_.assign(std::size_t{1} << bits, kEmpty);
            mask_ = slots_.size() - 1;
            shift_ = 64 - bits;
            indexed_ = 0;
        }
        for (; indexed_ < entries_.size(); ++indexed_) {
            std::size_t at = slotOf(entries_[indexed_].key);
            while (slots_[at] != kEmpty)
                at = (at + 1) & mask_;
            slots_[at] = static_cast<std::uint32_t>(indexed_);
        }
    }

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t indexed_ = 0;
};

// Which places of the first sides x sides have been seen, one bit each (2 MB
// for 4096 sides, mostly in cache): a place not seen needs no look-up in
// the table, and in a document listing one triangle no mirror is ever seen.
// A place outside them counts as seen.
class CovariancePlaces::SeenPlaces {
public:
    explicit SeenPlaces(std::uint64_t sides) : sides_(sides), bits_((sides * sides + 63) / 64) {}

    bool Seen(std::uint64_t row, std::uint64_t column) const {
        return !covers(row, column) ||
               (bits_[index(row, column) / 64] >> (index(row, column) % 64) & 1) != 0;
    }
    void Mark(std::uint64_t row, std::uint64_t column) {
        if (covers(row, column))
            bits_[index(row, column) / 64] |= std::uint64_t{1} << (index(row, column) % 64);
    }

private:
    bool covers(std::uint64_t row, std::uint64_t column) const {
        return row < sides_ && column < sides_;
    }
    std::uint64_t index(std::uint64_t row, std::uint64_t column) const {
        return row * sides_ + column;
    }

    std::uint64_t sides_;
    std::vector<std::uint64_t> bits_;
};

CovariancePlaces::CovariancePlaces(std::size_t cells, std::uint64_t coveredSides)
    : places_(std::make_unique<PlaceTable>(cells)),
      // Each cell brings at most two new sides, so a small table needs
      // a few bits, not 2 MB.
      seen_(std::make_unique<SeenPlaces>(std::min<std::uint64_t>(coveredSides, 2 * cells))) {}

CovariancePlaces::~CovariancePlaces() = default;

void CovariancePlaces::Record(ReaderKind kind, const CovCell& cell, XMLFileLoc line) {
    const PCovCellForm form = ClassifyPCovCell(kind, !cell.tRow.empty(), !cell.tCol.empty());
    const bool mirrored = form == PCovCellForm::Plain || form == PCovCellForm::BothCategories;
    const bool categories = form != PCovCellForm::Plain;
    const std::uint64_t row = rowSide(cell.pRow, categories ? cell.tRow : std::string());
    const std::uint64_t column = columnSide(cell.pCol, categories ? cell.tCol : std::string());
    const std::uint64_t key = row << 32 | column;
    if (seen_->Seen(row, column)) {
        if (const PlaceTable::Place* first = places_->Find(key))
            refuse(cell, first->line, line);
    }
    if (mirrored && seen_->Seen(column, row)) {
        const PlaceTable::Place* mirror = places_->Find(column << 32 | row);
        if (mirror != nullptr && mirror->value != cell.value)
            refuse(cell, mirror->line, line);
    }
    places_->Insert(key, PlaceTable::Place{cell.value, line});
    seen_->Mark(row, column);
}

std::uint64_t CovariancePlaces::id(const std::string& name) {
    return names_.try_emplace(name, static_cast<std::uint32_t>(names_.size())).first->second;
}

// A document lists its cells row by row: the row side is most often the
// previous cell's.
std::uint64_t CovariancePlaces::rowSide(const std::string& parameter, const std::string& category) {
    if (!lastRow_.has_value() || lastRow_->parameter != parameter ||
        lastRow_->category != category) {
        lastRow_ = LastSide{parameter, category, side(parameter, category)};
        nextColumn_ = 0;
    }
    return lastRow_->side;
}

// Each row most often names the columns of the row before it, in the same
// order (a triangle adds one): a text comparison instead of three look-ups.
std::uint64_t CovariancePlaces::columnSide(const std::string& parameter,
                                           const std::string& category) {
    const std::size_t position = nextColumn_++;
    if (position < rowColumns_.size()) {
        LastSide& cached = rowColumns_[position];
        if (cached.parameter != parameter || cached.category != category)
            cached = LastSide{parameter, category, side(parameter, category)};
        return cached.side;
    }
    rowColumns_.push_back(LastSide{parameter, category, side(parameter, category)});
    return rowColumns_.back().side;
}

std::uint64_t CovariancePlaces::side(const std::string& parameter, const std::string& category) {
    const std::uint64_t pair = id(parameter) << 32 | id(category);
    return sides_.try_emplace(pair, static_cast<std::uint32_t>(sides_.size())).first->second;
}

void CovariancePlaces::refuse(const CovCell& cell, XMLFileLoc first, XMLFileLoc second) {
    ThrowReaderError(ReaderError::kDuplicateEntry, Tags::XML_ELE_PCOV_CELL, Description(cell),
                     GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_CELL, first),
                     GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_CELL, second));
}

std::string CovariancePlaces::Description(const CovCell& cell) {
    std::string text = std::string(Tags::XML_ATT_PCC_PROW) + " '" + cell.pRow + "' and " +
                       Tags::XML_ATT_PCC_PCOL + " '" + cell.pCol + "'";
    if (!cell.tRow.empty())
        text += std::string(", ") + Tags::XML_ATT_PCC_TROW + " '" + cell.tRow + "'";
    if (!cell.tCol.empty())
        text += std::string(", ") + Tags::XML_ATT_PCC_TCol + " '" + cell.tCol + "'";
    return text;
}

} // namespace MCQuillon_931
