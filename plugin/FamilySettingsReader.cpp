#include "plugin/FamilySettingsReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "families/BLRModel.h"
#include "families/GLRModel.h"
#include "plugin/CoxSettingsReader.h"
#include "plugin/GeneralizedLinearSettingsReader.h"
#include "plugin/OrdinalSettingsReader.h"

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

// The version from which a binary logistic model names its target
// reference category.
constexpr double kTargetReferenceVersion = 4.0;

// Extension@name and Extension@value: the raw name for comparisons, the
// transcoded value for numbers and exact texts.
struct Setting {
    const XMLCh* name;
    std::string value;

    bool Is(const char* tag) const { return BaseTranslator::IsEqual(name, tag); }
};

// Settings any model may carry; true when the name was one of them.
bool ReadCommonSetting(GeneralRegressionParse& parse, const Setting& setting) {
    if (setting.Is(Tags::XML_VAL_NAME_MODELDF)) {
        if (!setting.value.empty())
            parse.model->SetDF(
                BaseTranslator::VerifyDouble(setting.value, Tags::XML_VAL_NAME_MODELDF));
        return true;
    }
    if (setting.Is(Tags::XML_ATT_RM_EXT_NAME_ALLMISSINGFACTORS)) {
        // Only the exact lower-case text switches it on; True or 1 do not.
        if (setting.value == "true")
            parse.model->SetAllowMissingFactors(true);
        return true;
    }
    return false;
}

// The general linear model's sigma or percentile. Every extension that
// reaches here also hands over GeneralRegressionModel@algorithmName, which
// decides whether the two are used (the "linearSVM" rule).
void ReadGeneralLinearSetting(GeneralRegressionParse& parse, const Setting& setting) {
    auto& model = static_cast<GLRModel&>(*parse.model);
    if (setting.Is(Tags::XML_ATT_RM_EXT_NAME_SIGMA))
        model.SetSigmaValue(
            BaseTranslator::VerifyDouble(setting.value, Tags::XML_ATT_RM_EXT_NAME_SIGMA));
    else if (setting.Is(Tags::XML_ATT_RM_EXT_NAME_PERCENTILE))
        model.SetPercentileValue(
            BaseTranslator::VerifyDouble(setting.value, Tags::XML_ATT_RM_EXT_NAME_PERCENTILE));
    const std::string algorithm = parse.AttributeText(parse.modelElement, Tags::XML_ATT_MODELALGO);
    if (!algorithm.empty())
        model.SetAlgorithmName(algorithm);
}

// The binary logistic model's cutoff on its target reference category.
void ReadBinaryLogisticSetting(GeneralRegressionParse& parse, const Setting& setting) {
    if (setting.Is(Tags::XML_ATT_RM_EXT_NAME_CUTOFF))
        static_cast<BLRModel&>(*parse.model)
            .SetCutoff(
                BaseTranslator::VerifyDouble(setting.value, Tags::XML_ATT_RM_EXT_NAME_CUTOFF));
}

void ReadSetting(GeneralRegressionParse& parse, const Setting& setting) {
    if (ReadCommonSetting(parse, setting))
        return;
    if (parse.kind == ReaderKind::BinaryLogistic)
        ReadBinaryLogisticSetting(parse, setting);
    else if (parse.kind == ReaderKind::GeneralLinear)
        ReadGeneralLinearSetting(parse, setting);
    else if (parse.kind == ReaderKind::OrdinalGeneralized)
        ReadOrdinalGeneralizedExtension(parse, setting.name, setting.value);
    else if (parse.kind == ReaderKind::GeneralizedLinear)
        ReadGeneralizedLinearExtension(parse, setting.name, setting.value);
}

} // namespace

void ReadTargetReferenceCategory(GeneralRegressionParse& parse) {
    if (parse.kind != ReaderKind::BinaryLogistic || parse.version < kTargetReferenceVersion)
        return;
    const std::string category =
        parse.AttributeText(parse.modelElement, Tags::XML_ATT_TARGETREFCATEGORY);
    if (!category.empty())
        static_cast<BLRModel&>(*parse.model).SetTargetReferenceCategory(category);
}

void ReadFamilyExtensions(GeneralRegressionParse& parse) {
    for (const DOMElement* child = BaseTranslator::GetFirstChildElt(parse.modelElement);
         child != nullptr && GeneralRegressionParse::HasTag(child, Tags::XML_ELE_EXTENSION);
         child = BaseTranslator::GetNextSiblingElt(child)) {
        const Setting setting{BaseTranslator::GetAttribute(child, Tags::XML_ATT_EXT_NAME),
                              parse.AttributeText(child, Tags::XML_ATT_VALUE)};
        ReadSetting(parse, setting);
        ReadCoxExtension(parse, *child);
    }
}

} // namespace MCQuillon_931
