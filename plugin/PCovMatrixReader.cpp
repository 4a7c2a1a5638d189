#include "plugin/PCovMatrixReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "model/PCovMatrix.h"
#include "plugin/DenseTableLimit.h"
#include "plugin/PCovCellForm.h"
#include "plugin/ReaderError.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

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

// One covariance per place. A cell repeated as it stands is refused; its
// mirror (pRow and pCol swapped, with tRow and tCol) lands in the same
// stored cell, so it is accepted only when it repeats the same value, as a
// document listing both triangles does. A place is four name numbers, so
// half a million cells cost no text keys.
class CovPlaces {
public:
    explicit CovPlaces(std::size_t cells) { places_.reserve(cells); }

    void Record(const GeneralRegressionParse& parse, const CovCell& cell, XMLFileLoc line) {
        const PCovCellForm form =
            ClassifyPCovCell(parse.kind, !cell.tRow.empty(), !cell.tCol.empty());
        const bool mirrored = form == PCovCellForm::Plain || form == PCovCellForm::BothCategories;
        const bool categories = form != PCovCellForm::Plain;
        const std::uint32_t pRow = id(cell.pRow);
        const std::uint32_t pCol = id(cell.pCol);
        const std::uint32_t tRow = id(categories ? cell.tRow : std::string());
        const std::uint32_t tCol = id(categories ? cell.tCol : std::string());
        const Key key{pRow, tRow, pCol, tCol};
        if (const auto first = places_.find(key); first != places_.end())
            refuse(cell, first->second.line, line);
        if (mirrored) {
            const auto mirror = places_.find(Key{pCol, tCol, pRow, tRow});
            if (mirror != places_.end() && mirror->second.value != cell.value)
                refuse(cell, mirror->second.line, line);
        }
        places_.emplace(key, Place{cell.value, line});
    }

private:
    using Key = std::array<std::uint32_t, 4>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            std::uint64_t hash = 0;
            for (const std::uint32_t part : key)
                hash = (hash ^ part) * 0x9E3779B97F4A7C15ull;
            return static_cast<std::size_t>(hash ^ (hash >> 32));
        }
    };
    struct Place {
        double value;
        XMLFileLoc line;
    };
    std::uint32_t id(const std::string& name) {
        return names_.try_emplace(name, static_cast<std::uint32_t>(names_.size()))
            .first->second;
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
    std::unordered_map<Key, Place, KeyHash> places_;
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
