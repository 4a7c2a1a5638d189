#include "plugin/PPMatrixReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/TableCells.h"
#include "core_interface/values/StringValue.h"
#include "model/PPCMatrix.h"
#include "plugin/PredictorLookup.h"
#include "plugin/ReaderError.h"

#include <memory>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

// A cell's value as the PPCMatrix keeps it, and the number that the numeric
// PP matrix keeps (a factor level's code or number, a covariate's exponent).
struct CellValue {
    std::unique_ptr<ScoreValue> value;
    double number;
};

// Enters the cell's value as a category of the factor; returns the
// category's code, or -1. The categories of a field that the model document
// declares (a contrast matrix's Categories) are in its encoder already, so
// the cell takes the code there and a case value of that category matches.
int RegisterCategory(ScoreDictVar* variable, const std::string& text) {
    int code = -1;
    if (variable->UsesDeclaredCategories()) {
        const CategoryEncoder* encoder = variable->GetCategoryEncoder();
        return encoder == nullptr ? code : encoder->GetIndex(text);
    }
    if (ScoreValue* value = BaseTranslator::CarefullyMakeVarValue(variable, text)) {
        variable->AddCategory(value, text);
        if (CategoryEncoder* encoder = variable->GetCategoryEncoder())
            code = encoder->AddCategory(text);
    }
    return code;
}

CellValue FactorValue(const ScoreDictVar* variable, const std::string& text, int code,
                      const std::string& predictor) {
    CellValue cell;
    if (variable->GetType() == ScoreDictVar::VAR_STRING) {
        cell.value = std::make_unique<StringValue>(text);
        cell.number = code;
    } else {
        cell.number = BaseTranslator::VerifyDouble(text, Tags::XML_ATT_PPC_VALUE);
        cell.value = std::make_unique<NumericValue>(cell.number);
    }
    if (!variable->IsValidValue(cell.value.get()))
        ThrowReaderError(ReaderError::kInvalidCategory, text, predictor);
    return cell;
}

CellValue CovariateExponent(const std::string& text) {
    CellValue cell;
    cell.number = BaseTranslator::VerifyDouble(text, Tags::XML_ATT_PPC_VALUE);
    cell.value = std::make_unique<NumericValue>(cell.number);
    return cell;
}

void StoreNumber(RegressionModel& model, const std::string& parameter, const std::string& predictor,
                 double number) {
    std::vector<std::vector<double>>& matrix = model.GetNumericPPMatrix();
    const int row = model.GetParameterIndex(parameter);
    const int column = model.GetPredictorIndex(predictor);
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= matrix.size() ||
        static_cast<size_t>(column) >= matrix[row].size())
        return;
    matrix[row][column] = number;
}

// PPMatrix/PPCell: parameterName, predictorName, value.
void ReadPPCell(GeneralRegressionParse& parse, const TableCell& cell) {
    if (!GeneralRegressionParse::HasTag(cell, Tags::XML_ELE_PP_CELL))
        ThrowReaderError(ReaderError::kUnexpectedValue, GeneralRegressionParse::TagText(cell),
                         Tags::XML_ELE_PP_CELL, Tags::XML_ELE_PP_MATRIX);
    const std::string parameter = parse.ForcedAttributeText(cell, Tags::XML_ATT_PPC_PARAMNAME);
    const std::string predictor = parse.ForcedAttributeText(cell, Tags::XML_ATT_PPC_PREDNAME);
    ScoreDictVar* variable = FindPredictorVariable(parse, predictor);
    const std::string text = parse.ForcedAttributeText(cell, Tags::XML_ATT_PPC_VALUE);

    const int code = RegisterCategory(variable, text);
    const CategorySet* categories = variable->GetCategorySet();
    if (categories != nullptr && categories->GetState() == CategorySet::STATE_EMPTY)
        ThrowReaderError(ReaderError::kUnusableField, predictor);

    CellValue value;
    switch (parse.model->GetVarRole(variable)) {
    case ScoreModel::ROLE_FACTOR:
        value = FactorValue(variable, text, code, predictor);
        break;
    case ScoreModel::ROLE_COVARIATE:
        value = CovariateExponent(text);
        break;
    default:
        ThrowReaderError(ReaderError::kPredictorWithoutRole, predictor);
    }
    if (!parse.model->GetPPCMatrix()->SetCell(parameter, predictor, value.value.release()))
        ThrowReaderError(ReaderError::kCellRefused, parameter, Tags::XML_ATT_PPC_PARAMNAME,
                         predictor, Tags::XML_ATT_PPC_PREDNAME,
                         GeneralRegressionParse::Located(Tags::XML_ELE_PP_CELL, cell));
    StoreNumber(*parse.model, parameter, predictor, value.number);
}

} // namespace

void ReadPPMatrix(GeneralRegressionParse& parse) {
    const DOMElement* matrix =
        BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELE_PP_MATRIX);
    if (matrix == nullptr)
        return;
    for (const TableCell cell : TableCells::Of(matrix))
        ReadPPCell(parse, cell);
}

} // namespace MCQuillon_931
