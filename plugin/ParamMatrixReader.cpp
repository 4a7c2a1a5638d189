#include "plugin/ParamMatrixReader.h"

#include "core_interface/dictionary/CategorySet.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/TableCells.h"
#include "families/BLRModel.h"
#include "families/GZLRModel.h"
#include "model/ParamTable.h"
#include "model/ParamTableCell.h"
#include "plugin/FirstOccurrences.h"
#include "plugin/ReaderError.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

bool StoresUnderDummyCategory(const GeneralRegressionParse& parse) {
    switch (parse.kind) {
    case ReaderKind::GeneralLinear:
    case ReaderKind::LinearRegression:
    case ReaderKind::CoxRegression:
    case ReaderKind::ComplexSamplesCox:
        return true;
    case ReaderKind::GeneralizedLinear:
        return parse.regressionFunction;
    case ReaderKind::Multinomial:
    case ReaderKind::GeneralizedMultinomial:
    case ReaderKind::ConditionalLogistic:
    case ReaderKind::BinaryLogistic:
    case ReaderKind::Ordinal:
    case ReaderKind::OrdinalGeneralized:
        return false;
    }
    return false;
}

bool IsOrdinalKind(ReaderKind kind) {
    return kind == ReaderKind::Ordinal || kind == ReaderKind::OrdinalGeneralized;
}

bool HasNumericTarget(const GeneralRegressionParse& parse) {
    return parse.target->GetType() == ScoreDictVar::VAR_NUMERIC;
}

// A numeric target's category texts are compared in one spelling ("1.0"
// and "1" are the same category).
std::string NormalisedCategory(const GeneralRegressionParse& parse, const std::string& text) {
    return HasNumericTarget(parse) ? NumericValue(text).GetString() : text;
}

class ParamMatrixReader {
public:
    explicit ParamMatrixReader(GeneralRegressionParse& parse) : parse_(parse) {}

    void Read(const DOMElement* matrix) {
        for (const TableCell cell : TableCells::Of(matrix)) {
            if (!GeneralRegressionParse::HasTag(cell, Tags::XML_ELE_EXTENSION))
                readCell(cell);
        }
    }

private:
    // ParamMatrix/PCell: targetCategory, parameterName, beta, df.
    void readCell(const TableCell& cell) {
        if (!GeneralRegressionParse::HasTag(cell, Tags::XML_ELE_PCELL))
            ThrowReaderError(ReaderError::kUnexpectedValue, GeneralRegressionParse::TagText(cell),
                             Tags::XML_ELE_PCELL, Tags::XML_ELE_PARAM_MATRIX);
        const std::string parameter = parse_.ForcedAttributeText(cell, Tags::XML_ATT_PC_PARAMNAME);
        const std::string category = cellCategory(cell, parameter);
        recordPlace(category, parameter, cell);
        ParamTableCell estimate;
        estimate.SetBeta(BaseTranslator::VerifyDouble(
            parse_.ForcedAttributeText(cell, Tags::XML_ATT_PC_BETA), Tags::XML_ATT_PC_BETA));
        const std::string df = parse_.AttributeText(cell, Tags::XML_ATT_PC_DF);
        estimate.SetDf(df.empty() ? 0 : BaseTranslator::VerifyInt(df, Tags::XML_ATT_PC_DF));
        if (!parse_.model->GetParamTable()->SetCell(category, parameter, estimate))
            ThrowReaderError(ReaderError::kCellRefused, category, Tags::XML_ATT_PC_TARGET_CAT,
                             parameter, Tags::XML_ATT_PC_PARAMNAME,
                             GeneralRegressionParse::Located(Tags::XML_ELE_PCELL, cell));
        chooseResponseCategory(cell);
    }

    // One estimate per parameter and category: the table would keep only
    // the last of two.
    void recordPlace(const std::string& category, const std::string& parameter,
                     const TableCell& cell) {
        std::string description = std::string(Tags::XML_ATT_PC_PARAMNAME) + " '" + parameter + "'";
        if (StoresUnderDummyCategory(parse_)) {
            places_.Record(parameter, description, cell.Line());
            return;
        }
        description += std::string(" and ") + Tags::XML_ATT_PC_TARGET_CAT + " '" + category + "'";
        places_.Record(NormalisedCategory(parse_, category) + '\n' + parameter, description,
                       cell.Line());
    }

    // The category a generalized linear model's estimates belong to is the
    // one whose probability its mean is.
    void chooseResponseCategory(const TableCell& cell) {
        auto* model = parse_.kind == ReaderKind::GeneralizedLinear
                          ? dynamic_cast<GZLRModel*>(parse_.model)
                          : nullptr;
        if (model == nullptr)
            return;
        const std::optional<std::string> category =
            parse_.OptionalAttributeText(cell, Tags::XML_ATT_PCC_TARGET_CAT);
        if (category.has_value())
            model->UpdateResAndRefCat(*category);
    }

    std::string cellCategory(const TableCell& cell, const std::string& parameter) {
        if (StoresUnderDummyCategory(parse_))
            return parse_.model->GetDummyCategoryName();
        if (IsOrdinalKind(parse_.kind)) {
            // Only the threshold parameter (parameter 0) has a cell per
            // category; the slopes, wherever their cells stand, are shared
            // and kept in the last threshold row, where the model reads them.
            const std::optional<std::string> slopes = slopeRowCategory();
            if (slopes.has_value() && parse_.model->GetParameterIndex(parameter) != 0)
                return *slopes;
        }
        const std::string category = parse_.ForcedAttributeText(cell, Tags::XML_ATT_PC_TARGET_CAT);
        checkTargetCategory(category);
        // The table knows a numeric target's categories in one spelling.
        return NormalisedCategory(parse_, category);
    }

    // The category of index K - 2 among the target's K distinct categories,
    // in their stored order (the order in which the ordinal models number
    // them); none for a target with fewer than two.
    std::optional<std::string> slopeRowCategory() const {
        const CategorySet* set =
            parse_.target != nullptr ? parse_.target->GetCategorySet() : nullptr;
        if (set == nullptr)
            return std::nullopt;
        std::vector<std::string> distinct;
        for (const CategoryEntry& entry : set->GetCategories()) {
            if (std::find(distinct.begin(), distinct.end(), entry.GetString()) == distinct.end())
                distinct.push_back(entry.GetString());
        }
        if (distinct.size() < 2)
            return std::nullopt;
        return distinct[distinct.size() - 2];
    }

    void checkTargetCategory(const std::string& text) {
        const ScoreDictVar* target = parse_.target;
        if (target == nullptr)
            ThrowReaderError(ReaderError::kInvalidCategory, text, "");
        std::unique_ptr<ScoreValue> value;
        if (HasNumericTarget(parse_))
            value = std::make_unique<NumericValue>(NormalisedCategory(parse_, text));
        else
            value = std::make_unique<StringValue>(text);
        if (!target->IsValidValue(value.get()))
            ThrowReaderError(ReaderError::kInvalidCategory, text, target->GetName());
        if (parse_.kind == ReaderKind::BinaryLogistic)
            referTo(text, std::move(value));
    }

    // The estimates of a binary logistic model all refer to one target
    // category: the first cell names it, every later cell must repeat it.
    void referTo(const std::string& text, std::unique_ptr<ScoreValue> value) {
        if (!referencedCategory_.has_value()) {
            referencedCategory_ = text;
            if (auto* binary = dynamic_cast<BLRModel*>(parse_.model))
                binary->SetReferencedTargetCate(value.release());
            return;
        }
        if (*referencedCategory_ != text)
            ThrowReaderError(ReaderError::kInvalidCategory, text, parse_.target->GetName());
    }

    GeneralRegressionParse& parse_;
    std::optional<std::string> referencedCategory_;
    FirstOccurrences places_{Tags::XML_ELE_PCELL};
};

} // namespace

void ReadParamMatrix(GeneralRegressionParse& parse) {
    const DOMElement* matrix =
        BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELE_PARAM_MATRIX);
    if (matrix != nullptr)
        ParamMatrixReader(parse).Read(matrix);
}

} // namespace MCQuillon_931
