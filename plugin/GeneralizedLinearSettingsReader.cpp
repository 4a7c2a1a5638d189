#include "plugin/GeneralizedLinearSettingsReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "families/GZLRModel.h"
#include "plugin/ReaderError.h"

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;

constexpr long kSettingRefused = 260223;  // setting name, variable name
constexpr long kValueRefused = 260225;    // value text, setting name
constexpr long kNotAnInputField = 260161; // variable name

struct LinkRow {
    const char* extensionText;
    const char* attributeText;
    GZLRModel::LinkFunction code;
    bool needsParameter;
};

// In the order the texts are tried.
constexpr LinkRow kLinkRows[] = {
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_IDENTITY, Tags::XML_VAL_RM_EXT_VALUE_LINK_IDENTITY,
     GZLRModel::LinkIdentity, false},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_PROBIT, Tags::XML_VAL_RM_EXT_VALUE_LINK_PROBIT,
     GZLRModel::LinkProbit, false},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_NLOGLOG, Tags::XML_VAL_RM_VALUE_LINK_LOGLOG,
     GZLRModel::LinkNLogLog, false},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_LOGIT, Tags::XML_VAL_RM_EXT_VALUE_LINK_LOGIT,
     GZLRModel::LinkLogit, false},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_CLOGLOG, Tags::XML_VAL_RM_EXT_VALUE_LINK_CLOGLOG,
     GZLRModel::LinkCLogLog, false},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_LOG, Tags::XML_VAL_RM_EXT_VALUE_LINK_LOG, GZLRModel::LinkLog,
     false},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_LOGC, Tags::XML_VAL_RM_EXT_VALUE_LINK_LOGC,
     GZLRModel::LinkLogC, false},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_NEGBIN, Tags::XML_VAL_RM_EXT_VALUE_LINK_NEGBIN,
     GZLRModel::LinkNegBin, true},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_ODDSPOWER, Tags::XML_VAL_RM_EXT_VALUE_LINK_ODDSPOWER,
     GZLRModel::LinkOddsPower, true},
    {Tags::XML_VAL_RM_EXT_VALUE_LINK_POWER, Tags::XML_VAL_RM_EXT_VALUE_LINK_POWER,
     GZLRModel::LinkPower, true},
};

struct DistributionRow {
    const char* text;
    GZLRModel::DistType code;
};

constexpr DistributionRow kDistributionRows[] = {
    {Tags::XML_VAL_RM_EXT_VALUE_DIST_NORMAL, GZLRModel::DistNormal},
    {Tags::XML_VAL_RM_EXT_VALUE_DIST_BINOMIAL, GZLRModel::DistBinomial},
    {Tags::XML_VAL_RM_EXT_VALUE_DIST_GAMMA, GZLRModel::DistGamma},
    {Tags::XML_VAL_RM_EXT_VALUE_DIST_IGAUSS, GZLRModel::DistInverseGaussian},
    {Tags::XML_VAL_RM_EXT_VALUE_DIST_NEGBIN, GZLRModel::DistNegativeBinomial},
    {Tags::XML_VAL_RM_EXT_VALUE_DIST_POISSON, GZLRModel::DistPoisson},
    {Tags::XML_VAL_RM_EXT_VALUE_DIST_TWEEDIE, GZLRModel::DistTweedie},
};

GZLRModel& ModelOf(GeneralRegressionParse& parse) {
    return static_cast<GZLRModel&>(*parse.model);
}

// settingName names the Extension or attribute in the 260153 message.
void ReadLink(GeneralRegressionParse& parse, const std::string& text, bool attributeForm,
              const char* settingName) {
    bool needsParameter = false;
    const std::optional<int> code = GeneralizedLinkCode(text, attributeForm, needsParameter);
    if (!code)
        ThrowReaderError(ReaderError::kUnexpectedValue, text, Tags::XML_ATT_VALUE, settingName);
    ModelOf(parse).SetLinkFunction(static_cast<GZLRModel::LinkFunction>(*code));
    if (needsParameter)
        parse.linkNeedsParameter = true;
}

void ReadDistribution(GeneralRegressionParse& parse, const std::string& text) {
    for (const DistributionRow& row : kDistributionRows) {
        if (text == row.text) {
            ModelOf(parse).SetDistType(row.code);
            return;
        }
    }
    ThrowReaderError(ReaderError::kUnexpectedValue, text, Tags::XML_ATT_VALUE,
                     Tags::XML_VAL_RM_EXT_NAME_DISTRIBUTION);
}

void ReadLinkParameter(GeneralRegressionParse& parse, const std::string& text,
                       const char* settingName) {
    ModelOf(parse).SetLinkParameter(BaseTranslator::VerifyDouble(text, settingName));
    parse.linkParameterGiven = true;
}

void ReadTrialsVariable(GeneralRegressionParse& parse, const std::string& name) {
    const ScoreDictVar* variable = FindSettingVariable(parse, name);
    if (!ModelOf(parse).SetTrialsVar(variable))
        ThrowReaderError(kSettingRefused, Tags::XML_VAL_RM_EXT_NAME_TRIALVAR, name);
}

void SetOffsetVariable(GeneralRegressionParse& parse, const ScoreDictVar* variable,
                       const std::string& name) {
    if (!ModelOf(parse).SetOffsetVar(variable))
        ThrowReaderError(kSettingRefused, Tags::XML_VAL_RM_EXT_NAME_OFFSETVAR, name);
}

void ReadTrialsValue(GeneralRegressionParse& parse, const std::string& text) {
    const int trials = BaseTranslator::VerifyInt(text, Tags::XML_ATT_RM_EXT_NAME_TRIALS_VALUE);
    if (!ModelOf(parse).SetTrialsValue(trials))
        ThrowReaderError(kValueRefused, text, Tags::XML_ATT_RM_EXT_NAME_TRIALS_VALUE);
}

// The refusal names the offset value, the setting at fault.
void ReadOffsetValue(GeneralRegressionParse& parse, const std::string& text) {
    const double offset =
        BaseTranslator::VerifyDouble(text, Tags::XML_ATT_RM_EXT_NAME_OFFSET_VALUE);
    if (!ModelOf(parse).SetOffsetValue(offset))
        ThrowReaderError(kValueRefused, text, Tags::XML_ATT_RM_EXT_NAME_OFFSET_VALUE);
}

// The negative binomial distribution with its own link takes the link's
// parameter from distParameter; any link that needs a parameter must have
// one by now.
void CheckLinkParameter(GeneralRegressionParse& parse) {
    GZLRModel& model = ModelOf(parse);
    if (model.GetDistType() == GZLRModel::DistNegativeBinomial &&
        model.GetLinkFunction() == GZLRModel::LinkNegBin) {
        const std::string text =
            parse.AttributeText(parse.modelElement, Tags::XML_ATT_RM_EXT_NAME_DIST_PARAM);
        if (!text.empty())
            ReadLinkParameter(parse, text, Tags::XML_ATT_RM_EXT_NAME_DIST_PARAM);
        else if (!parse.linkParameterGiven)
            ThrowReaderError(ReaderError::kMissingElement, Tags::XML_ATT_RM_EXT_NAME_DIST_PARAM,
                             Tags::XML_ELE_REGRESSMODEL);
    }
    if (parse.linkNeedsParameter && !parse.linkParameterGiven)
        ThrowReaderError(ReaderError::kMissingElement, Tags::XML_ATT_RM_EXT_NAME_LINK_PARAM,
                         Tags::XML_ELE_REGRESSMODEL);
}

void CheckInputRole(const GeneralRegressionParse& parse, const std::string& name) {
    if (parse.model->GetVarRole(name) < ScoreModel::ROLE_PREDICTOR)
        ThrowReaderError(kNotAnInputField, name);
}

} // namespace

const ScoreDictVar* LookUpSettingVariable(GeneralRegressionParse& parse, const std::string& name) {
    const ScoreDictVar* variable =
        parse.dictionary == nullptr ? nullptr : parse.dictionary->GetVar(name);
    if (variable == nullptr && parse.transformations != nullptr) {
        variable = parse.transformations->GetVar(name);
        parse.model->SetNeedDerivedPredictor(true);
    }
    if (variable == nullptr)
        ThrowReaderError(ReaderError::kUnknownVariable, name, Tags::XML_ELE_DATADICTIONARY,
                         Tags::XML_ELE_TRANSFORMATION);
    return variable;
}

const ScoreDictVar* FindSettingVariable(GeneralRegressionParse& parse, const std::string& name) {
    const ScoreDictVar* variable = LookUpSettingVariable(parse, name);
    CheckInputRole(parse, name);
    return variable;
}

std::optional<int> GeneralizedLinkCode(const std::string& text, bool attributeForm,
                                       bool& needsParameter) {
    for (const LinkRow& row : kLinkRows) {
        if (text == (attributeForm ? row.attributeText : row.extensionText)) {
            needsParameter = row.needsParameter;
            return row.code;
        }
    }
    return std::nullopt;
}

bool ReadGeneralizedLinearExtension(GeneralRegressionParse& parse, const XMLCh* name,
                                    const std::string& value) {
    const auto is = [name](const char* tag) { return BaseTranslator::IsEqual(name, tag); };
    if (is(Tags::XML_VAL_RM_EXT_NAME_TRIALVAR))
        ReadTrialsVariable(parse, value);
    else if (is(Tags::XML_VAL_RM_EXT_NAME_OFFSETVAR))
        SetOffsetVariable(parse, FindSettingVariable(parse, value), value);
    else if (is(Tags::XML_ATT_RM_EXT_NAME_TRIALS_VALUE))
        ReadTrialsValue(parse, value);
    else if (is(Tags::XML_ATT_RM_EXT_NAME_OFFSET_VALUE))
        ReadOffsetValue(parse, value);
    else if (is(Tags::XML_VAL_RM_EXT_NAME_LINK))
        ReadLink(parse, value, false, Tags::XML_VAL_RM_EXT_NAME_LINK);
    else if (is(Tags::XML_ATT_RM_EXT_NAME_LINK_PARAM))
        ReadLinkParameter(parse, value, Tags::XML_ATT_RM_EXT_NAME_LINK_PARAM);
    else if (is(Tags::XML_VAL_RM_EXT_NAME_DISTRIBUTION))
        ReadDistribution(parse, value);
    else
        return false;
    return true;
}

void ReadGeneralizedLinearAttributes(GeneralRegressionParse& parse) {
    const auto attribute = [&parse](const char* name) {
        return parse.AttributeText(parse.modelElement, name);
    };
    if (const std::string name = attribute(Tags::XML_VAL_RM_EXT_NAME_TRIALVAR); !name.empty())
        ReadTrialsVariable(parse, name);
    if (const std::string name = attribute(Tags::XML_VAL_RM_EXT_NAME_OFFSETVAR); !name.empty()) {
        // The attribute makes the variable the model's offset before the
        // input check, so it needs no mining field of its own.
        const ScoreDictVar* variable = LookUpSettingVariable(parse, name);
        parse.model->SetVarRole(variable, ScoreModel::ROLE_OFFSET);
        CheckInputRole(parse, name);
        SetOffsetVariable(parse, variable, name);
    }
    if (const std::string text = attribute(Tags::XML_ATT_RM_EXT_NAME_TRIALS_VALUE); !text.empty())
        ReadTrialsValue(parse, text);
    if (const std::string text = attribute(Tags::XML_ATT_RM_EXT_NAME_OFFSET_VALUE); !text.empty())
        ReadOffsetValue(parse, text);
    if (const std::string text = attribute(Tags::XML_ATT_RM_NAME_LINKFUNCTION); !text.empty())
        ReadLink(parse, text, true, Tags::XML_ATT_RM_NAME_LINKFUNCTION);
    if (const std::string text = attribute(Tags::XML_ATT_RM_EXT_NAME_LINK_PARAM); !text.empty())
        ReadLinkParameter(parse, text, Tags::XML_ATT_RM_EXT_NAME_LINK_PARAM);
    if (const std::string text = attribute(Tags::XML_VAL_RM_EXT_NAME_DISTRIBUTION); !text.empty())
        ReadDistribution(parse, text);
    CheckLinkParameter(parse);
}

} // namespace MCQuillon_931
