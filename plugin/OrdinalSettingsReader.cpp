#include "plugin/OrdinalSettingsReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "families/OGZLRModel.h"
#include "families/ORModel.h"
#include "plugin/GeneralizedLinearSettingsReader.h"
#include "plugin/ReaderError.h"

#include <optional>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;

struct LinkRow {
    const char* text;
    CumulLinkFunction link;
};

// GeneralRegressionModel@cumulativeLink of the ordinal multinomial model.
constexpr LinkRow kOrdinalLinks[] = {
    {Tags::XML_VAL_LINKFUNCTION_LOGIT, CUMUL_LOGIT},
    {Tags::XML_VAL_LINKFUNCTION_CAUCHIT, CUMUL_CAUCHIT},
    {Tags::XML_VAL_LINKFUNCTION_CLOGLOG, CUMUL_CLOGLOG},
    {Tags::XML_VAL_LINKFUNCTION_LOGLOG, CUMUL_NLOGLOG},
    {Tags::XML_VAL_LINKFUNCTION_PROBIT, CUMUL_PROBIT},
};

// Extension name="link" of the ordinal generalized linear model.
constexpr LinkRow kExtensionLinks[] = {
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_CUM_LOGIT, CUMUL_LOGIT},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_CUM_CAUCHIT, CUMUL_CAUCHIT},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_CUM_CLOGLOG, CUMUL_CLOGLOG},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_CUM_LOGLOG, CUMUL_NLOGLOG},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_CUM_PROBIT, CUMUL_PROBIT},
};

// GeneralRegressionModel@cumulativeLink of the ordinal generalized linear
// model.
constexpr LinkRow kAttributeLinks[] = {
    {Tags::XML_VAL_RM_VALUE_LINK_LOGIT, CUMUL_LOGIT},
    {Tags::XML_VAL_RM_VALUE_LINK_CAUCHIT, CUMUL_CAUCHIT},
    {Tags::XML_VAL_RM_VALUE_LINK_CLOGLOG, CUMUL_CLOGLOG},
    {Tags::XML_VAL_RM_VALUE_LINK_LOGLOG, CUMUL_NLOGLOG},
    {Tags::XML_VAL_RM_VALUE_LINK_PROBIT, CUMUL_PROBIT},
};

template <std::size_t N>
std::optional<CumulLinkFunction> FindLink(const LinkRow (&rows)[N], const std::string& text) {
    for (const LinkRow& row : rows) {
        if (text == row.text)
            return row.link;
    }
    return std::nullopt;
}

OGZLRModel& OrdinalGeneralized(GeneralRegressionParse& parse) {
    return static_cast<OGZLRModel&>(*parse.model);
}

// The link of an ordinal generalized linear model; setting names the
// extension or attribute in the refusal.
template <std::size_t N>
void SetGeneralizedLink(GeneralRegressionParse& parse, const LinkRow (&rows)[N],
                        const std::string& text, const char* setting) {
    const std::optional<CumulLinkFunction> link = FindLink(rows, text);
    if (!link)
        ThrowReaderError(ReaderError::kUnexpectedValue, text, Tags::XML_ATT_VALUE, setting);
    OrdinalGeneralized(parse).SetLinkFunction(*link);
}

// Multinomial is the only response distribution of the ordinal family.
void SetGeneralizedDistribution(GeneralRegressionParse& parse, const std::string& text) {
    if (text != Tags::XML_VAL_RM_EXT_VALUE_DIST_MULTINOMIAL)
        ThrowReaderError(ReaderError::kUnexpectedValue, text, Tags::XML_ATT_VALUE,
                         Tags::XML_VAL_RM_EXT_NAME_DISTRIBUTION);
    OrdinalGeneralized(parse).SetDistType(OGZLRModel::DIST_MULTINOMIAL);
}

void SetGeneralizedOffsetVar(GeneralRegressionParse& parse, const ScoreDictVar* variable,
                             const std::string& name) {
    if (!OrdinalGeneralized(parse).SetOffsetVar(variable))
        ThrowReaderError(ReaderError::kSettingRefused, Tags::XML_VAL_RM_EXT_NAME_OFFSETVAR, name);
}

// A refused offset value names the offset value setting (the model keeps
// only its first offset).
void SetGeneralizedOffsetValue(GeneralRegressionParse& parse, const std::string& text) {
    const double offset =
        BaseTranslator::VerifyDouble(text, Tags::XML_ATT_RM_EXT_NAME_OFFSET_VALUE);
    if (!OrdinalGeneralized(parse).SetOffsetValue(offset))
        ThrowReaderError(ReaderError::kSettingValueRefused, text,
                         Tags::XML_ATT_RM_EXT_NAME_OFFSET_VALUE);
}

// The ordinal family has no trials: a trials variable is refused once it
// is known to be an input field.
[[noreturn]] void RefuseTrialsVariable(GeneralRegressionParse& parse, const std::string& name) {
    FindSettingVariable(parse, name);
    ThrowReaderError(ReaderError::kSettingRefused, Tags::XML_VAL_RM_EXT_NAME_TRIALVAR, name);
}

bool Is(const XMLCh* name, const char* tag) {
    return BaseTranslator::IsEqual(name, tag);
}

} // namespace

void ReadOrdinalLink(GeneralRegressionParse& parse) {
    const std::string text = parse.AttributeText(parse.modelElement, Tags::XML_ATT_LINKFUNCTION);
    if (const std::optional<CumulLinkFunction> link = FindLink(kOrdinalLinks, text))
        static_cast<ORModel&>(*parse.model).SetLinkFunction(*link);
}

void ReadOrdinalOffset(GeneralRegressionParse& parse) {
    auto& model = static_cast<ORModel&>(*parse.model);
    const std::string value =
        parse.AttributeText(parse.modelElement, Tags::XML_ATT_RM_EXT_NAME_OFFSET_VALUE);
    if (!value.empty() && !model.SetOffsetValue(BaseTranslator::VerifyDouble(
                              value, Tags::XML_ATT_RM_EXT_NAME_OFFSET_VALUE)))
        ThrowReaderError(ReaderError::kSettingValueRefused, value,
                         Tags::XML_ATT_RM_EXT_NAME_OFFSET_VALUE);
    const std::string name =
        parse.AttributeText(parse.modelElement, Tags::XML_VAL_RM_EXT_NAME_OFFSETVAR);
    if (name.empty())
        return;
    // A derived offset variable needs the derived record, so the look-up
    // marks the model like any derived predictor.
    const ScoreDictVar* variable = LookUpSettingVariable(parse, name);
    if (variable->GetMeasureLevel() != ScoreDictVar::ML_CONTINUOUS)
        ThrowReaderError(ReaderError::kOffsetNotContinuous,
                         BaseTranslator::ToString(variable->GetMeasureLevel()),
                         Tags::XML_ATT_DATAFIELD_OPTYPE, name, Tags::XML_VAL_OT_CONTINUOUS);
    if (!model.SetOffsetVar(variable))
        ThrowReaderError(ReaderError::kSettingRefused, Tags::XML_VAL_RM_EXT_NAME_OFFSETVAR, name);
}

void ReadOrdinalGeneralizedExtension(GeneralRegressionParse& parse, const XMLCh* name,
                                     const std::string& value) {
    if (Is(name, Tags::XML_VAL_RM_EXT_NAME_TRIALVAR)) {
        RefuseTrialsVariable(parse, value);
    } else if (Is(name, Tags::XML_VAL_RM_EXT_NAME_OFFSETVAR)) {
        SetGeneralizedOffsetVar(parse, FindSettingVariable(parse, value), value);
    } else if (Is(name, Tags::XML_ATT_RM_EXT_NAME_OFFSET_VALUE)) {
        SetGeneralizedOffsetValue(parse, value);
    } else if (Is(name, Tags::XML_VAL_RM_EXT_NAME_LINK)) {
        SetGeneralizedLink(parse, kExtensionLinks, value, Tags::XML_VAL_RM_EXT_NAME_LINK);
    } else if (Is(name, Tags::XML_VAL_RM_EXT_NAME_DISTRIBUTION)) {
        SetGeneralizedDistribution(parse, value);
    }
}

void ReadOrdinalGeneralizedAttributes(GeneralRegressionParse& parse) {
    const auto attribute = [&parse](const char* tag) {
        return parse.AttributeText(parse.modelElement, tag);
    };
    if (const std::string name = attribute(Tags::XML_VAL_RM_EXT_NAME_TRIALVAR); !name.empty())
        RefuseTrialsVariable(parse, name);
    if (const std::string name = attribute(Tags::XML_VAL_RM_EXT_NAME_OFFSETVAR); !name.empty()) {
        // The attribute makes the variable the model's offset before the
        // input check, so it needs no mining field of its own.
        parse.model->SetVarRole(LookUpSettingVariable(parse, name), ScoreModel::ROLE_OFFSET);
        SetGeneralizedOffsetVar(parse, FindSettingVariable(parse, name), name);
    }
    if (const std::string text = attribute(Tags::XML_ATT_RM_EXT_NAME_OFFSET_VALUE); !text.empty())
        SetGeneralizedOffsetValue(parse, text);
    if (const std::string text = attribute(Tags::XML_ATT_RM_NAME_CUMULATIVELINK); !text.empty())
        SetGeneralizedLink(parse, kAttributeLinks, text, Tags::XML_ATT_RM_NAME_CUMULATIVELINK);
    if (const std::string text = attribute(Tags::XML_VAL_RM_EXT_NAME_DISTRIBUTION); !text.empty())
        SetGeneralizedDistribution(parse, text);
}

} // namespace MCQuillon_931
