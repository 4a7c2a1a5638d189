#include "plugin/ContrastMatrixReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/values/DateTimeValue.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/PMMLTranslator.h"
#include "families/BLRModel.h"
#include "families/CoxRegModel.h"
#include "families/MLRModel.h"
#include "plugin/ReaderError.h"

#include <memory>
#include <string>
#include <vector>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

constexpr long kMatrixRefused = 260162;
constexpr long kUnexpectedCategoriesChild = 260178;
constexpr long kCategoryCountMismatch = 260246;
constexpr long kRowCountMismatch = 260249;
constexpr long kArrayLengthMismatch = 260214;
constexpr long kRowWithoutCategory = 260292;
constexpr long kBasisOutsideBinaryLogistic = 260302;

// A matrix as read: one row per factor category and the category each row
// stands for (null for rows the document does not give).
struct ContrastMatrix {
    std::vector<std::vector<double>> rows;
    std::vector<std::unique_ptr<ScoreValue>> values;

    void Size(int nRows, int nCols) {
        rows.assign(static_cast<std::size_t>(nRows),
                    std::vector<double>(static_cast<std::size_t>(nCols), 0.0));
        values.clear();
        values.resize(static_cast<std::size_t>(nRows));
    }
};

bool HandsMatrixToModel(ReaderKind kind) {
    return kind == ReaderKind::BinaryLogistic || kind == ReaderKind::Multinomial ||
           kind == ReaderKind::GeneralizedMultinomial || IsCoxKind(kind);
}

class ContrastMatrixReader {
public:
    ContrastMatrixReader(GeneralRegressionParse& parse, const DOMElement* predictor,
                         ScoreDictVar* factor)
        : parse_(parse), predictor_(predictor), factor_(factor),
          name_(parse.ForcedAttributeText(predictor, Tags::XML_ATT_PRED_NAME)) {}

    void Read() {
        const DOMElement* first = BaseTranslator::GetFirstChildElt(predictor_);
        const bool typed =
            !parse_.AttributeText(predictor_, Tags::XML_ELE_GRM_CONTRASTMATRIXTYPE).empty();
        if (first == nullptr) {
            if (typed)
                ThrowReaderError(
                    ReaderError::kMissingElement, Tags::XML_ELE_XBASIS,
                    GeneralRegressionParse::Located(Tags::XML_ELE_PREDICTOR, predictor_));
            return;
        }
        if (typed) {
            readFormA(first);
            if (HandsMatrixToModel(parse_.kind))
                handOver(Tags::XML_ELE_MATRIX);
            return;
        }
        if (GeneralRegressionParse::HasTag(first, Tags::XML_ELE_XBASIS)) {
            if (parse_.kind != ReaderKind::BinaryLogistic)
                ThrowReaderError(kBasisOutsideBinaryLogistic,
                                 GeneralRegressionParse::Located(Tags::XML_ELE_XBASIS, first),
                                 parse_.ModelTypeText());
            readFormC(first);
            handOver(Tags::XML_ELE_XBASIS);
            return;
        }
        if (GeneralRegressionParse::HasTag(first, Tags::XML_ELE_EXTENSION) &&
            parse_.kind == ReaderKind::BinaryLogistic)
            readExtension(first);
        else if (GeneralRegressionParse::HasTag(first, Tags::XML_ELE_EXTENSION) &&
                 IsCoxKind(parse_.kind))
            readCoxExtension(first);
        else if (GeneralRegressionParse::HasTag(first, Tags::XML_ELE_MATRIX) &&
                 IsCoxKind(parse_.kind)) {
            readFormB(first, Tags::XML_ELE_MATRIX_NBROWS);
            handOver(Tags::XML_ELE_MATRIX);
        }
    }

private:
    // Extension name="contrastMatrix" whose first child is an X-BASIS.
    void readExtension(const DOMElement* extension) {
        const XMLCh* name = BaseTranslator::GetAttributeForced(extension, Tags::XML_ATT_EXT_NAME);
        const DOMElement* basis = BaseTranslator::GetFirstChildElt(extension);
        if (!BaseTranslator::IsEqual(name, Tags::XML_EXT_NAME_COXREG_CONTRASTMATRIX) ||
            basis == nullptr || !GeneralRegressionParse::HasTag(basis, Tags::XML_ELE_UPERXBASIS))
            return;
        readFormC(basis);
        handOver(Tags::XML_ELE_UPERXBASIS);
    }

    // A Cox model's Extension name="contrastMatrix": its first child in the
    // X-Basis form, whatever its name.
    void readCoxExtension(const DOMElement* extension) {
        const XMLCh* name = BaseTranslator::GetAttribute(extension, Tags::XML_ATT_EXT_NAME);
        const DOMElement* basis = BaseTranslator::GetFirstChildElt(extension);
        if (!BaseTranslator::IsEqual(name, Tags::XML_EXT_NAME_COXREG_CONTRASTMATRIX) ||
            basis == nullptr)
            return;
        readFormC(basis);
        handOver(Tags::XML_ELE_XBASIS);
    }

    // Predictor@contrastMatrixType: Categories then Matrix, or a Matrix over
    // the factor's own categories.
    void readFormA(const DOMElement* first) {
        if (!GeneralRegressionParse::HasTag(first, Tags::XML_ELE_GRM_CATEGORIES)) {
            const DOMElement* matrix =
                BaseTranslator::GetChildByTag(predictor_, Tags::XML_ELE_MATRIX);
            if (matrix == nullptr)
                ThrowReaderError(ReaderError::kMissingElement, Tags::XML_ELE_MATRIX,
                                 Tags::XML_ELE_XBASIS);
            readFormB(matrix, Tags::XML_ELE_MATRIX_NBROWS);
            return;
        }
        std::vector<std::unique_ptr<ScoreValue>> categories = readCategories(first);
        const DOMElement* matrix = BaseTranslator::GetNextSiblingElt(first);
        if (matrix == nullptr || !GeneralRegressionParse::HasTag(matrix, Tags::XML_ELE_MATRIX))
            ThrowReaderError(ReaderError::kMissingElement, Tags::XML_ELE_MATRIX,
                             GeneralRegressionParse::Located(Tags::XML_ELE_PREDICTOR, predictor_));
        const int nRows = forcedInt(matrix, Tags::XML_ELE_MATRIX_NBROWS);
        checkRowCount(nRows, Tags::XML_ELE_MATRIX_NBROWS);
        if (nRows != static_cast<int>(categories.size()))
            ThrowReaderError(kCategoryCountMismatch, std::to_string(nRows),
                             Tags::XML_ELE_MATRIX_NBROWS, std::to_string(categories.size()),
                             Tags::XML_ELE_GRM_CATEGORY,
                             GeneralRegressionParse::Located(Tags::XML_ELE_GRM_CATEGORIES, first));
        const std::string nColsText =
            parse_.ForcedAttributeText(matrix, Tags::XML_ELE_MATRIX_NBCOLS);
        const int nCols = BaseTranslator::VerifyInt(nColsText, Tags::XML_ELE_MATRIX_NBCOLS);
        checkColumnCount(nCols, nRows, Tags::XML_ELE_MATRIX_NBCOLS, matrix);
        matrix_.Size(nRows, nCols);
        matrix_.values = std::move(categories);
        int k = 0;
        for (const DOMElement* row = BaseTranslator::GetFirstChildElt(matrix); row != nullptr;
             row = BaseTranslator::GetNextSiblingElt(row), ++k) {
            checkRowIndex(k);
            const std::string n = parse_.AttributeText(row, Tags::XML_ATT_ARRAY_N);
            if (!n.empty() && BaseTranslator::VerifyInt(n, Tags::XML_ATT_ARRAY_N) != nCols)
                ThrowReaderError(kArrayLengthMismatch, n, Tags::XML_ATT_ARRAY_N,
                                 Tags::XML_ELE_MATRIX, nColsText, Tags::XML_ELE_MATRIX_NBCOLS,
                                 GeneralRegressionParse::Located(Tags::XML_ELE_MATRIX, matrix));
            matrix_.rows[k] = numbers(row, nCols);
        }
    }

    // Categories/Category@value. A factor whose categories the document
    // declares learns them here, its category encoder included, so that its
    // PPCells and case values get codes.
    std::vector<std::unique_ptr<ScoreValue>> readCategories(const DOMElement* list) {
        std::vector<std::unique_ptr<ScoreValue>> categories;
        for (const DOMElement* child = BaseTranslator::GetFirstChildElt(list); child != nullptr;
             child = BaseTranslator::GetNextSiblingElt(child)) {
            if (!GeneralRegressionParse::HasTag(child, Tags::XML_ELE_GRM_CATEGORY))
                ThrowReaderError(kUnexpectedCategoriesChild, GeneralRegressionParse::TagText(child),
                                 Tags::XML_ELE_GRM_CATEGORY, Tags::XML_ELE_GRM_CATEGORIES);
            const std::string text = parse_.ForcedAttributeText(child, Tags::XML_ATT_VALUE_VALUE);
            std::unique_ptr<ScoreValue> value(BaseTranslator::CarefullyMakeVarValue(factor_, text));
            if (factor_->UsesDeclaredCategories() && value && !text.empty()) {
                factor_->AddCategory(value->Clone(), text);
                PMMLTranslator::SetupCatEncoder(factor_);
            }
            checkValue(value.get(), text);
            categories.push_back(std::move(value));
        }
        return categories;
    }

    // A Matrix whose rows follow the factor's own categories.
    void readFormB(const DOMElement* matrix, const char* rowCountName) {
        const int nRows = forcedInt(matrix, Tags::XML_ELE_MATRIX_NBROWS);
        checkRowCount(nRows, rowCountName);
        const int nCols = forcedInt(matrix, Tags::XML_ELE_MATRIX_NBCOLS);
        checkColumnCount(nCols, nRows, Tags::XML_ELE_MATRIX_NBCOLS, matrix);
        matrix_.Size(nRows, nCols);
        const CategorySet* categories = factor_->GetCategorySet();
        const std::size_t entries = categories == nullptr ? 0 : categories->GetCategories().size();
        int i = 0;
        for (const DOMElement* row = BaseTranslator::GetFirstChildElt(matrix); row != nullptr;
             row = BaseTranslator::GetNextSiblingElt(row), ++i) {
            if (static_cast<std::size_t>(i) >= entries)
                ThrowReaderError(kRowWithoutCategory, std::to_string(i), name_);
            checkRowIndex(i);
            matrix_.values[i].reset(categories->GetCategories()[i].GetValue()->Clone());
            matrix_.rows[i] = numbers(row, nCols);
        }
    }

    // X-Basis or X-BASIS: nrow, ncol, one row element per category carrying
    // its value.
    void readFormC(const DOMElement* basis) {
        const int nRows = forcedInt(basis, Tags::XML_ATT_XBASIS_NROW);
        checkRowCount(nRows, Tags::XML_ATT_XBASIS_NROW);
        const int nCols = forcedInt(basis, Tags::XML_ATT_XBASIS_NCOL);
        checkColumnCount(nCols, nRows, Tags::XML_ATT_XBASIS_NCOL, basis);
        matrix_.Size(nRows, nCols);
        int i = 0;
        for (const DOMElement* row = BaseTranslator::GetFirstChildElt(basis); row != nullptr;
             row = BaseTranslator::GetNextSiblingElt(row), ++i) {
            checkRowIndex(i);
            const std::string text = parse_.ForcedAttributeText(row, Tags::XML_ATT_VALUE_VALUE);
            std::unique_ptr<ScoreValue> value(BaseTranslator::CarefullyMakeVarValue(factor_, text));
            checkValue(value.get(), text);
            matrix_.values[i] = std::move(value);
            matrix_.rows[i] = numbers(row, nCols);
        }
    }

    int forcedInt(const DOMElement* element, const char* name) const {
        return BaseTranslator::VerifyInt(parse_.ForcedAttributeText(element, name), name);
    }

    void checkRowCount(int nRows, const char* rowCountName) const {
        const int categories = factor_->GetNumCategories();
        if (nRows != categories)
            ThrowReaderError(kRowCountMismatch, std::to_string(nRows), rowCountName,
                             std::to_string(categories), name_);
    }

    // A parameter level addresses the column of its category's row, so a
    // column beyond the row count stands for nothing; refusing it also
    // keeps a bad count from sizing a huge zero matrix.
    static void checkColumnCount(int nCols, int nRows, const char* name,
                                 const DOMElement* element) {
        if (nCols < 0 || nCols > nRows)
            ThrowReaderError(ReaderError::kUnexpectedValue, std::to_string(nCols), name,
                             GeneralRegressionParse::TagText(element));
    }

    // A row element beyond the declared row count has no category to stand
    // for.
    void checkRowIndex(int i) const {
        if (i >= static_cast<int>(matrix_.rows.size()))
            ThrowReaderError(kRowWithoutCategory, std::to_string(i), name_);
    }

    void checkValue(const ScoreValue* value, const std::string& text) const {
        if (value == nullptr || !factor_->IsValidValue(value))
            ThrowReaderError(ReaderError::kInvalidCategory, text, name_);
    }

    std::vector<double> numbers(const DOMElement* row, int count) const {
        return parse_.translator->VerifyDoubleArray(row, count);
    }

    // The numeric code of each row's category: the category encoder's code
    // of a string, the number of a numeric or date-time value; -1 for a row
    // without category.
    std::vector<double> codes() const {
        std::vector<double> result(matrix_.values.size(), -1.0);
        const CategoryEncoder* encoder = factor_->GetCategoryEncoder();
        for (std::size_t i = 0; i < matrix_.values.size(); ++i) {
            const ScoreValue* value = matrix_.values[i].get();
            if (value == nullptr)
                continue;
            switch (factor_->GetType()) {
            case ScoreDictVar::VAR_STRING:
                result[i] = encoder == nullptr ? -1.0 : encoder->GetIndex(value);
                break;
            case ScoreDictVar::VAR_NUMERIC:
                result[i] = value->GetDouble();
                break;
            case ScoreDictVar::VAR_DATETIME:
                if (const auto* dateTime = dynamic_cast<const DateTimeValue*>(value))
                    result[i] = dateTime->GetDoubleValue(factor_->GetDateTimeType());
                break;
            }
        }
        return result;
    }

    // The row categories for a model that keeps values, which takes them.
    std::vector<ScoreValue*> categoryCopies() const {
        std::vector<ScoreValue*> copies;
        for (const std::unique_ptr<ScoreValue>& value : matrix_.values)
            copies.push_back(value ? value->Clone() : nullptr);
        return copies;
    }

    void handOver(const char* form) const {
        bool taken = false;
        if (auto* binary = dynamic_cast<BLRModel*>(parse_.model))
            taken = binary->SetContrastMatrix(name_, matrix_.rows, codes());
        else if (auto* multinomial = dynamic_cast<MLRModel*>(parse_.model))
            taken = multinomial->SetContrastMatrix(name_, matrix_.rows, codes());
        else if (auto* cox = dynamic_cast<CoxRegModel*>(parse_.model))
            taken = cox->SetContrastMatrix(name_, matrix_.rows, categoryCopies());
        if (!taken)
            ThrowReaderError(kMatrixRefused, form, name_);
    }

    GeneralRegressionParse& parse_;
    const DOMElement* predictor_;
    ScoreDictVar* factor_;
    const std::string name_;
    ContrastMatrix matrix_;
};

} // namespace

void ReadContrastMatrix(GeneralRegressionParse& parse, const DOMElement* predictor,
                        ScoreDictVar* factor) {
    ContrastMatrixReader(parse, predictor, factor).Read();
}

} // namespace MCQuillon_931
