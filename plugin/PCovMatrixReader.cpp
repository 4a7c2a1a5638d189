#include "plugin/PCovMatrixReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "model/PCovMatrix.h"
#include "plugin/DenseTableLimit.h"
#include "plugin/FirstOccurrences.h"
#include "plugin/PCovCellForm.h"
#include "plugin/ReaderError.h"

#include <map>
#include <utility>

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
CovCell ReadCovCell(const GeneralRegressionParse& parse, const DOMElement* cell) {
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
// document listing both triangles does.
class CovPlaces {
public:
    void Record(const GeneralRegressionParse& parse, const CovCell& cell,
                const DOMElement* element) {
        const PCovCellForm form =
            ClassifyPCovCell(parse.kind, !cell.tRow.empty(), !cell.tCol.empty());
        const bool mirrored = form == PCovCellForm::Plain || form == PCovCellForm::BothCategories;
        const bool categories = form != PCovCellForm::Plain;
        const std::string row = categories ? cell.tRow : std::string();
        const std::string column = categories ? cell.tCol : std::string();
        const std::string key = Key(cell.pRow, row, cell.pCol, column);
        const std::string description = Description(cell);
        exact_.Record(key, description, element);
        if (mirrored) {
            const auto mirror = values_.find(Key(cell.pCol, column, cell.pRow, row));
            if (mirror != values_.end() && mirror->second.first != cell.value)
                ThrowReaderError(
                    ReaderError::kDuplicateEntry, Tags::XML_ELE_PCOV_CELL, description,
                    GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_CELL, mirror->second.second),
                    GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_CELL, element));
        }
        values_.emplace(key, std::make_pair(cell.value, element));
    }

private:
    static std::string Key(const std::string& pRow, const std::string& tRow,
                           const std::string& pCol, const std::string& tCol) {
        return pRow + '\n' + tRow + '\n' + pCol + '\n' + tCol;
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

    FirstOccurrences exact_{Tags::XML_ELE_PCOV_CELL};
    std::map<std::string, std::pair<double, const DOMElement*>> values_;
};

} // namespace

void ReadPCovMatrix(GeneralRegressionParse& parse) {
    const DOMElement* matrix =
        BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELE_PCOV_MATRIX);
    if (matrix == nullptr)
        return;
    PCovMatrix& table = *parse.model->CreatePCovMatrix();
    RefuseOversizedCovariance(table, CountChildElements(matrix),
                              GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_MATRIX, matrix));
    CovPlaces places;
    for (const DOMElement* child = BaseTranslator::GetFirstChildElt(matrix); child != nullptr;
         child = BaseTranslator::GetNextSiblingElt(child)) {
        if (GeneralRegressionParse::HasTag(child, Tags::XML_ELE_EXTENSION))
            continue;
        if (!GeneralRegressionParse::HasTag(child, Tags::XML_ELE_PCOV_CELL))
            ThrowReaderError(ReaderError::kUnexpectedCovCell,
                             GeneralRegressionParse::TagText(child), Tags::XML_ELE_PCOV_CELL,
                             Tags::XML_ELE_PCOV_MATRIX);
        const CovCell cell = ReadCovCell(parse, child);
        places.Record(parse, cell, child);
        if (!StoreCovCell(parse, table, cell))
            ThrowReaderError(ReaderError::kCellRefused, cell.pCol, Tags::XML_ATT_PCC_PCOL,
                             cell.pRow, Tags::XML_ATT_PCC_PROW,
                             GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_CELL, child));
    }
}

} // namespace MCQuillon_931
