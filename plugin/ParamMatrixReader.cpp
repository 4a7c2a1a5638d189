#include "plugin/ParamMatrixReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/values/StringValue.h"
#include "families/BLRModel.h"
#include "families/GZLRModel.h"
#include "model/ParamTable.h"
#include "model/ParamTableCell.h"
#include "plugin/FirstOccurrences.h"
#include "plugin/ReaderError.h"

#include <memory>
#include <optional>
#include <utility>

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
    explicit ParamMatrixReader(GeneralRegressionParse& parse)
        : parse_(parse),
          numCategories_(parse.target != nullptr ? parse.target->GetNumCategories() : 0) {}

    void Read(const DOMElement* matrix) {
        for (const DOMElement* child = BaseTranslator::GetFirstChildElt(matrix); child != nullptr;
             child = BaseTranslator::GetNextSiblingElt(child)) {
            if (!GeneralRegressionParse::HasTag(child, Tags::XML_ELE_EXTENSION))
                readCell(child);
        }
    }

private:
    // ParamMatrix/PCell: targetCategory, parameterName, beta, df.
    void readCell(const DOMElement* cell) {
        if (!GeneralRegressionParse::HasTag(cell, Tags::XML_ELE_PCELL))
            ThrowReaderError(ReaderError::kUnexpectedValue, GeneralRegressionParse::TagText(cell),
                             Tags::XML_ELE_PCELL, Tags::XML_ELE_PARAM_MATRIX);
        const std::string category = cellCategory(cell);
        const std::string parameter = parse_.ForcedAttributeText(cell, Tags::XML_ATT_PC_PARAMNAME);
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
                     const DOMElement* cell) {
        std::string description = std::string(Tags::XML_ATT_PC_PARAMNAME) + " '" + parameter + "'";
        if (StoresUnderDummyCategory(parse_)) {
            places_.Record(parameter, description, cell);
            return;
        }
        description += std::string(" and ") + Tags::XML_ATT_PC_TARGET_CAT + " '" + category + "'";
        places_.Record(NormalisedCategory(parse_, category) + '\n' + parameter, description, cell);
    }

    // The category a generalized linear model's estimates belong to is the
    // one whose probability its mean is.
    void chooseResponseCategory(const DOMElement* cell) {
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

    std::string cellCategory(const DOMElement* cell) {
        if (StoresUnderDummyCategory(parse_))
            return parse_.model->GetDummyCategoryName();
        // The estimates of an ordinal model's last threshold row serve every
        // later cell, whatever category those cells name.
        if (IsOrdinalKind(parse_.kind) && categoriesRead_ == numCategories_ - 1)
            return NormalisedCategory(parse_, lastCategory_);
        lastCategory_ = parse_.ForcedAttributeText(cell, Tags::XML_ATT_PC_TARGET_CAT);
        ++categoriesRead_;
        checkTargetCategory(lastCategory_);
        // The table knows a numeric target's categories in one spelling.
        return NormalisedCategory(parse_, lastCategory_);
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
    const int numCategories_;
    int categoriesRead_ = 0;
    std::string lastCategory_;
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
