#include "plugin/PCovMatrixReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "model/PCovMatrix.h"
#include "plugin/DenseTableLimit.h"
#include "plugin/PCovCellForm.h"
#include "plugin/ReaderError.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

struct CovCell {
    std::string pCol;
    std::string pRow;
    std::string tCol;
    std::string tRow;
    double value;
};

// PCovMatrix/PCovCell: pCol, pRow, value, and the optional tCol, tRow.
CovCell ReadCovCell(const GeneralRegressionParse& parse, const TableCell& cell) {
    CovCell read;
    read.pCol = parse.ForcedAttributeText(cell, Tags::XML_ATT_PCC_PCOL);
    read.pRow = parse.ForcedAttributeText(cell, Tags::XML_ATT_PCC_PROW);
    read.value = BaseTranslator::VerifyDouble(
        parse.ForcedAttributeText(cell, Tags::XML_ATT_PCC_VALUE), Tags::XML_ATT_PCC_VALUE);
    read.tCol = parse.AttributeText(cell, Tags::XML_ATT_PCC_TCol);
    read.tRow = parse.AttributeText(cell, Tags::XML_ATT_PCC_TROW);
    return read;
}

bool StoreCovCell(const GeneralRegressionParse& parse, PCovMatrix& table, const CovCell& cell) {
    switch (ClassifyPCovCell(parse.kind, !cell.tRow.empty(), !cell.tCol.empty())) {
    case PCovCellForm::Plain:
        return table.SetCell(cell.pCol, cell.pRow, cell.value);
    case PCovCellForm::ColumnCategory:
        return table.SetCell(cell.pCol, cell.pRow, cell.tCol, false, cell.value);
    case PCovCellForm::RowCategory:
        return table.SetCell(cell.pCol, cell.pRow, cell.tRow, true, cell.value);
    case PCovCellForm::BothCategories:
        return table.SetCell(cell.pCol, cell.pRow, cell.tRow, cell.tCol, cell.value);
    case PCovCellForm::CategoriesRequired:
        ThrowReaderError(ReaderError::kCovCategoriesRequired, Tags::XML_ATT_PCC_TCol,
                         Tags::XML_ATT_PCC_TROW, parse.ModelTypeText());
    case PCovCellForm::RowCategoryRefused:
        ThrowReaderError(ReaderError::kCovCategoryRefused, Tags::XML_ATT_PCC_TROW,
                         parse.ModelTypeText());
    case PCovCellForm::ColumnCategoryRefused:
        ThrowReaderError(ReaderError::kCovCategoryRefused, Tags::XML_ATT_PCC_TCol,
                         parse.ModelTypeText());
    }
    return false;
}

// The places seen so far, each a number pair (row side, column side), with
// the value and line of the cell that gave it: one flat open-addressed
// array, since half a million cells through a node-based map cost a cache
// miss per node.
class PlaceTable {
public:
    struct Place {
        double value;
        XMLFileLoc line;
    };

    explicit PlaceTable(std::size_t expected) { resize(expected * 2 + 16); }

    const Place* Find(std::uint64_t key) const {
        for (std::size_t at = slotOf(key);; at = (at + 1) & mask_) {
            if (slots_[at].key == key)
                return &slots_[at].place;
            if (slots_[at].key == kEmpty)
                return nullptr;
        }
    }

    // The key is not in the table yet.
    void Insert(std::uint64_t key, const Place& place) {
        if (2 * (used_ + 1) > slots_.size())
            resize(slots_.size() * 2);
        put(key, place);
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    struct Slot {
        std::uint64_t key = kEmpty;
        Place place{};
    };

    std::size_t slotOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void put(std::uint64_t key, const Place& place) {
        std::size_t at = slotOf(key);
        while (slots_[at].key != kEmpty)
            at = (at + 1) & mask_;
        slots_[at] = Slot{key, place};
        ++used_;
    }

    void resize(std::size_t atLeast) {
        int bits = 4;
        while ((std::size_t{1} << bits) < atLeast)
            ++bits;
        std::vector<Slot> old(std::size_t{1} << bits);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        shift_ = 64 - bits;
        used_ = 0;
        for (const Slot& slot : old) {
            if (slot.key != kEmpty)
                put(slot.key, slot.place);
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t used_ = 0;
};

// One covariance per place. A cell repeated as it stands is refused; its
// mirror (pRow and pCol swapped, with tRow and tCol) lands in the same
// stored cell, so it is accepted only when it repeats the same value, as a
// document listing both triangles does. Names and (parameter, category)
// sides are numbered, so a place is one number and costs no text key.
class CovPlaces {
public:
    explicit CovPlaces(std::size_t cells) : places_(cells) {}

    void Record(const GeneralRegressionParse& parse, const CovCell& cell, XMLFileLoc line) {
        const PCovCellForm form =
            ClassifyPCovCell(parse.kind, !cell.tRow.empty(), !cell.tCol.empty());
        const bool mirrored = form == PCovCellForm::Plain || form == PCovCellForm::BothCategories;
        const bool categories = form != PCovCellForm::Plain;
        const std::uint64_t row = side(cell.pRow, categories ? cell.tRow : std::string());
        const std::uint64_t column = side(cell.pCol, categories ? cell.tCol : std::string());
        const std::uint64_t key = row << 32 | column;
        if (const PlaceTable::Place* first = places_.Find(key))
            refuse(cell, first->line, line);
        if (mirrored) {
            const PlaceTable::Place* mirror = places_.Find(column << 32 | row);
            if (mirror != nullptr && mirror->value != cell.value)
                refuse(cell, mirror->line, line);
        }
        places_.Insert(key, PlaceTable::Place{cell.value, line});
    }

private:
    std::uint64_t id(const std::string& name) {
        return names_.try_emplace(name, static_cast<std::uint32_t>(names_.size())).first->second;
    }

    // The number of a parameter name and a category name together.
    std::uint64_t side(const std::string& parameter, const std::string& category) {
        const std::uint64_t pair = id(parameter) << 32 | id(category);
        return sides_.try_emplace(pair, static_cast<std::uint32_t>(sides_.size())).first->second;
    }

    [[noreturn]] static void refuse(const CovCell& cell, XMLFileLoc first, XMLFileLoc second) {
        ThrowReaderError(ReaderError::kDuplicateEntry, Tags::XML_ELE_PCOV_CELL, Description(cell),
                         GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_CELL, first),
                         GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_CELL, second));
    }

    static std::string Description(const CovCell& cell) {
        std::string text = std::string(Tags::XML_ATT_PCC_PROW) + " '" + cell.pRow + "' and " +
                           Tags::XML_ATT_PCC_PCOL + " '" + cell.pCol + "'";
        if (!cell.tRow.empty())
            text += std::string(", ") + Tags::XML_ATT_PCC_TROW + " '" + cell.tRow + "'";
        if (!cell.tCol.empty())
            text += std::string(", ") + Tags::XML_ATT_PCC_TCol + " '" + cell.tCol + "'";
        return text;
    }

    std::unordered_map<std::string, std::uint32_t> names_;
    std::unordered_map<std::uint64_t, std::uint32_t> sides_;
    PlaceTable places_;
};

} // namespace

void ReadPCovMatrix(GeneralRegressionParse& parse) {
    const DOMElement* matrix =
        BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELE_PCOV_MATRIX);
    if (matrix == nullptr)
        return;
    PCovMatrix& table = *parse.model->CreatePCovMatrix();
    const TableCells cells = TableCells::Of(matrix);
    RefuseOversizedCovariance(table, cells.size(),
                              GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_MATRIX, matrix));
    CovPlaces places(cells.size());
    for (const TableCell child : cells) {
        if (GeneralRegressionParse::HasTag(child, Tags::XML_ELE_EXTENSION))
            continue;
        if (!GeneralRegressionParse::HasTag(child, Tags::XML_ELE_PCOV_CELL))
            ThrowReaderError(ReaderError::kUnexpectedCovCell,
                             GeneralRegressionParse::TagText(child), Tags::XML_ELE_PCOV_CELL,
                             Tags::XML_ELE_PCOV_MATRIX);
        const CovCell cell = ReadCovCell(parse, child);
        places.Record(parse, cell, child.Line());
        if (!StoreCovCell(parse, table, cell))
            ThrowReaderError(ReaderError::kCellRefused, cell.pCol, Tags::XML_ATT_PCC_PCOL,
                             cell.pRow, Tags::XML_ATT_PCC_PROW,
                             GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_CELL, child));
    }
}

} // namespace MCQuillon_931
