#include "plugin/PCovMatrixReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "model/PCovMatrix.h"
#include "plugin/CovarianceMemo.h"
#include "plugin/CovariancePlaces.h"
#include "plugin/DenseTableLimit.h"
#include "plugin/PCovCellForm.h"
#include "plugin/ReaderError.h"

#include <string>
#include <utility>
#include <vector>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

// A PCovCell's attribute names, resolved once per matrix.
struct CovCellNames {
    explicit CovCellNames(const TableCells& cells)
        : pCol(cells.Resolve(Tags::XML_ATT_PCC_PCOL)), pRow(cells.Resolve(Tags::XML_ATT_PCC_PROW)),
          value(cells.Resolve(Tags::XML_ATT_PCC_VALUE)),
          tCol(cells.Resolve(Tags::XML_ATT_PCC_TCol)), tRow(cells.Resolve(Tags::XML_ATT_PCC_TROW)) {}

    TableCell::Name pCol, pRow, value, tCol, tRow;
};

// PCovMatrix/PCovCell: pCol, pRow, value, and the optional tCol, tRow.
CovCell ReadCovCell(const GeneralRegressionParse& parse, const TableCell& cell,
                    const CovCellNames& names) {
    CovCell read;
    read.pCol = parse.ForcedAttributeText(cell, names.pCol);
    read.pRow = parse.ForcedAttributeText(cell, names.pRow);
    read.value = BaseTranslator::VerifyDouble(parse.ForcedAttributeText(cell, names.value),
                                              Tags::XML_ATT_PCC_VALUE);
    read.tCol = parse.AttributeText(cell, names.tCol);
    read.tRow = parse.AttributeText(cell, names.tRow);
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

void ReadCovCells(const GeneralRegressionParse& parse, const TableCells& cells, PCovMatrix& table) {
    CovariancePlaces places(cells.size());
    const CovCellNames names(cells);
    for (const TableCell child : cells) {
        if (GeneralRegressionParse::HasTag(child, Tags::XML_ELE_EXTENSION))
            continue;
        if (!GeneralRegressionParse::HasTag(child, Tags::XML_ELE_PCOV_CELL))
            ThrowReaderError(ReaderError::kUnexpectedCovCell,
                             GeneralRegressionParse::TagText(child), Tags::XML_ELE_PCOV_CELL,
                             Tags::XML_ELE_PCOV_MATRIX);
        const CovCell cell = ReadCovCell(parse, child, names);
        places.Record(parse.kind, cell, child.Line());
        if (!StoreCovCell(parse, table, cell))
            ThrowReaderError(ReaderError::kCellRefused, cell.pCol, Tags::XML_ATT_PCC_PCOL,
                             cell.pRow, Tags::XML_ATT_PCC_PROW,
                             GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_CELL, child));
    }
}

} // namespace

// A further translation of a kept document takes the cells its first read
// made (CovarianceMemo): half a million cells are read once per document.
void ReadPCovMatrix(GeneralRegressionParse& parse) {
    const DOMElement* matrix =
        BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELE_PCOV_MATRIX);
    if (matrix == nullptr)
        return;
    PCovMatrix& table = *parse.model->CreatePCovMatrix();
    const TableCells cells = TableCells::Of(matrix);
    RefuseOversizedCovariance(table, cells.size(),
                              GeneralRegressionParse::Located(Tags::XML_ELE_PCOV_MATRIX, matrix));
    std::vector<std::string> key = CovarianceMemoKey(parse.kind, *parse.model);
    if (TakeKeptCovariance(cells, key, table))
        return;
    ReadCovCells(parse, cells, table);
    cells.KeepMemo(std::move(key), table.GetMatrix());
}

} // namespace MCQuillon_931
