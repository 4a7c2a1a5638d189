#include "plugin/ParameterListReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/TableCells.h"
#include "plugin/FirstOccurrences.h"
#include "plugin/ReaderError.h"
#include "plugin/ThresholdParameter.h"

#include <vector>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

constexpr const char* kInterceptLabel = "Intercept";

// ParameterList/Parameter: name, label and the Cox reference point.
void ReadParameter(GeneralRegressionParse& parse, const DOMElement* parameter,
                   FirstOccurrences& names) {
    if (!GeneralRegressionParse::HasTag(parameter, Tags::XML_ELE_PARAM))
        ThrowReaderError(ReaderError::kUnexpectedValue, GeneralRegressionParse::TagText(parameter),
                         Tags::XML_ELE_PARAM, Tags::XML_ELE_PARAM_LIST);
    const std::string name = parse.ForcedAttributeText(parameter, Tags::XML_ATT_PARAM_NAME);
    names.Record(name, std::string(Tags::XML_ATT_PARAM_NAME) + " '" + name + "'", parameter);
    const XMLCh* rawLabel = BaseTranslator::GetAttribute(parameter, Tags::XML_ATT_PARAM_LABEL);
    const std::string label = parse.Text(rawLabel);

    const std::string referencePoint =
        parse.AttributeText(parameter, Tags::XML_EXT_NAME_COXREG_REFERENCEPOINT);
    if (!referencePoint.empty())
        parse.referencePoints.emplace(
            name,
            BaseTranslator::VerifyDouble(referencePoint, Tags::XML_EXT_NAME_COXREG_REFERENCEPOINT));

    if (name == kConstantParameterName) {
        parse.constantName = name;
    } else {
        parse.parameterNames.push_back(name);
        parse.parameterLabels.push_back(label);
    }
    if (!parse.interceptFound && parse.interceptByLabel && !label.empty() &&
        BaseTranslator::IsEqual(rawLabel, kInterceptLabel))
        parse.interceptFound = true;
}

void AppendConstantParameter(GeneralRegressionParse& parse) {
    if (!parse.constantName.empty()) {
        parse.parameterNames.push_back(parse.constantName);
        parse.parameterLabels.push_back(parse.constantName);
    } else if (parse.kind == ReaderKind::LinearRegression) {
        parse.parameterNames.push_back(kConstantParameterName);
        parse.parameterLabels.push_back(kConstantParameterName);
    }
}

// A PPMatrix that ties every parameter but one to a predictor leaves that one
// as the intercept.
void FindInterceptFromPPMatrix(GeneralRegressionParse& parse) {
    const DOMElement* matrix =
        BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELE_PP_MATRIX);
    if (matrix == nullptr)
        return;
    const size_t cells = TableCells::Of(matrix).size();
    if (cells != 0 && parse.parameterNames.size() == cells + 1)
        parse.interceptFound = true;
}

} // namespace

void ReadParameterList(GeneralRegressionParse& parse) {
    const DOMElement* list =
        BaseTranslator::GetChildByTagForced(parse.modelElement, Tags::XML_ELE_PARAM_LIST);
    FirstOccurrences names(Tags::XML_ELE_PARAM);
    for (const DOMElement* child = BaseTranslator::GetFirstChildElt(list); child != nullptr;
         child = BaseTranslator::GetNextSiblingElt(child))
        ReadParameter(parse, child, names);
    AppendConstantParameter(parse);
    if (parse.kind == ReaderKind::Ordinal || parse.kind == ReaderKind::OrdinalGeneralized)
        MoveThresholdParameterFirst(parse);
    if (!parse.interceptFound && parse.interceptByLabel)
        FindInterceptFromPPMatrix(parse);
    // A conditional logistic model has no intercept, and it can only tell
    // when the target's categories were declared.
    if (parse.kind == ReaderKind::ConditionalLogistic &&
        (parse.interceptFound || !parse.interceptByLabel))
        ThrowReaderError(ReaderError::kInterceptRefused, Tags::XML_ATT_INTERCEPT,
                         Tags::XML_ATT_PARAM_LABEL, parse.ModelTypeText());
}

void RegisterParameters(const GeneralRegressionParse& parse) {
    for (size_t i = 0; i < parse.parameterNames.size(); ++i)
        parse.model->AddParameter(parse.parameterNames[i], parse.parameterLabels[i]);
}

} // namespace MCQuillon_931
