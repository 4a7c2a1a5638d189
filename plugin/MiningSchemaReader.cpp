#include "plugin/MiningSchemaReader.h"

#include "core_interface/dictionary/VarStats.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/PMMLTranslator.h"
#include "families/CoxRegModel.h"
#include "plugin/ReaderError.h"

#include <xercesc/dom/DOMNodeList.hpp>

#include <memory>
#include <optional>
#include <string>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

// Outliers asExtremeValues need both bounds from this version on.
constexpr double kOutlierBoundsVersion = 4.3;

constexpr const char* kInvalidAsValue = "asValue";

bool IsTargetUsage(const XMLCh* usage) {
    return BaseTranslator::IsEqual(usage, Tags::XML_ATT_MF_FUT_PREDICTED) ||
           BaseTranslator::IsEqual(usage, Tags::XML_ATT_MF_FUT_TARGET);
}

bool IsInputUsage(const XMLCh* usage) {
    return usage == nullptr || usage[0] == 0 ||
           BaseTranslator::IsEqual(usage, Tags::XML_ATT_MF_FUT_ACTIVE);
}

bool IsDerivedFieldExtension(const DOMElement* extension) {
    return BaseTranslator::IsEqual(
               BaseTranslator::GetAttribute(extension, Tags::XML_ATT_EXTENSION_EXTENDER),
               Tags::XML_VAL_EXTENSION_EXTENDER) &&
           BaseTranslator::IsEqual(BaseTranslator::GetAttribute(extension, Tags::XML_ATT_NAME),
                                   Tags::XML_ATT_TRAN_EXT_NAME_DERIVEDFIELD);
}

bool IsCategorical(const ScoreDictVar* variable) {
    return variable->GetMeasureLevel() != ScoreDictVar::ML_CONTINUOUS;
}

// MiningField/X-Stratum name="status" of a Cox target (model type 26): its
// Value texts, each followed by a comma, say which status values mean the
// event.
void ReadCoxStatusValues(const GeneralRegressionParse& parse, const DOMElement* field) {
    if (parse.model->GetModelType() != ScoreModel::MT_COXREG)
        return;
    const xercesc::DOMNodeList* strata =
        BaseTranslator::GetElementsByTagName(field, Tags::XML_EXT_ELE_COXREG_STRATUM);
    if (strata == nullptr || strata->getLength() == 0)
        return;
    const auto* first = static_cast<const DOMElement*>(strata->item(0));
    if (!BaseTranslator::IsEqual(BaseTranslator::GetAttribute(first, Tags::XML_ATT_NAME),
                                 Tags::XML_EXT_NAME_COXREG_STATUS))
        return;
    std::string text;
    const xercesc::DOMNodeList* values =
        BaseTranslator::GetElementsByTagName(first, Tags::XML_ELE_VALUE);
    for (XMLSize_t i = 0; values != nullptr && i < values->getLength(); ++i)
        text += parse.AttributeText(static_cast<const DOMElement*>(values->item(i)),
                                    Tags::XML_ATT_VALUE) +
                ",";
    if (!text.empty())
        static_cast<CoxRegModel&>(*parse.model).SetTargetString(text);
}

} // namespace

void MiningSchemaReader::Read(const DOMElement* miningSchema) {
    if (miningSchema != nullptr)
        readFields(miningSchema);
    resolveTarget(miningSchema != nullptr);
    checkTargetCategories();
    checkTargetFitsKind();
}

void MiningSchemaReader::readFields(const DOMElement* miningSchema) {
    for (const DOMElement* child = BaseTranslator::GetFirstChildElt(miningSchema); child != nullptr;
         child = BaseTranslator::GetNextSiblingElt(child)) {
        if (!GeneralRegressionParse::HasTag(child, Tags::XML_ELE_EXTENSION))
            readField(child, false);
        else if (parse_.transformations != nullptr && IsDerivedFieldExtension(child))
            readDerivedFieldExtension(child);
    }
}

// MiningSchema/Extension[@extender][@name=derivedFields]: mining fields of
// derived variables, looked up in the transformation dictionary too.
void MiningSchemaReader::readDerivedFieldExtension(const DOMElement* extension) {
    const xercesc::DOMNodeList* fields =
        BaseTranslator::GetElementsByTagName(extension, Tags::XML_ELE_MININGFIELD);
    const XMLSize_t count = fields == nullptr ? 0 : fields->getLength();
    if (count == 0)
        ThrowReaderError(ReaderError::kMissingElement, Tags::XML_ELE_MININGFIELD,
                         Tags::XML_ATT_TRAN_EXT_NAME_DERIVEDFIELD);
    for (XMLSize_t i = 0; i < count; ++i)
        readField(static_cast<const DOMElement*>(fields->item(i)), true);
}

// MiningField: name, usageType and the field settings.
void MiningSchemaReader::readField(const DOMElement* field, bool derived) {
    const std::string name = parse_.ForcedAttributeText(field, Tags::XML_ATT_MININGFIELD_NAME);
    const XMLCh* usage = BaseTranslator::GetAttribute(field, Tags::XML_ATT_MININGFIELD_USAGETYPE);
    ScoreDictVar* variable = findFieldVariable(name, derived);

    const bool isTarget = usage != nullptr && IsTargetUsage(usage);
    const bool isInput = IsInputUsage(usage);
    if (isTarget && parse_.model->GetTargetVar() != nullptr)
        ThrowReaderError(ReaderError::kSecondTarget, name);
    const ScoreModel::VarRole role = parse_.model->GetVarRole(name);
    if (role == ScoreModel::ROLE_TARGET || role == ScoreModel::ROLE_PREDICTOR)
        ThrowReaderError(ReaderError::kUnusableField, name);
    if ((isTarget || isInput) && !giveRole(variable, isTarget))
        ThrowReaderError(ReaderError::kRoleRefused,
                         GeneralRegressionParse::Located(Tags::XML_ELE_MININGFIELD, field), name);
    if (isTarget)
        ReadCoxStatusValues(parse_, field);
    readFieldSettings(field, variable);
}

ScoreDictVar* MiningSchemaReader::findFieldVariable(const std::string& name, bool derived) const {
    ScoreDictVar* variable = parse_.dictionary->FindVar(name);
    if (variable == nullptr && derived && parse_.transformations != nullptr)
        variable = parse_.transformations->FindVar(name);
    if (variable == nullptr)
        ThrowReaderError(ReaderError::kUnknownVariable, name, Tags::XML_ELE_DATADICTIONARY,
                         Tags::XML_ELE_TRANSFORMATION);
    return variable;
}

bool MiningSchemaReader::giveRole(const ScoreDictVar* variable, bool isTarget) {
    if (!isTarget)
        return parse_.model->SetVarRole(variable, ScoreModel::ROLE_PREDICTOR);
    return parse_.model->SetVarRole(variable, ScoreModel::ROLE_TARGET) &&
           parse_.model->SetTargetVar(variable);
}

// MiningField@invalidValueTreatment of every field; @missingValueReplacement,
// @lowValue, @highValue, @outliers of a continuous field; a categorical
// field gets its category encoder instead.
void MiningSchemaReader::readFieldSettings(const DOMElement* field, ScoreDictVar* variable) {
    readInvalidValueTreatment(field, variable);
    if (IsCategorical(variable)) {
        PMMLTranslator::SetupCatEncoder(variable);
        return;
    }
    std::unique_ptr<VarStats> stats;
    const std::string replacement =
        parse_.AttributeText(field, Tags::XML_ATT_MININGFIELD_MISSREPLACE);
    if (!replacement.empty()) {
        stats = std::make_unique<VarStats>();
        const NumericValue value(
            BaseTranslator::VerifyDouble(replacement, Tags::XML_ATT_MININGFIELD_MISSREPLACE));
        stats->SetMissingReplacement(&value);
    }
    double high = NumericValue::GetSysmisValue();
    double low = NumericValue::GetSysmisValue();
    const std::string highText = parse_.AttributeText(field, Tags::XML_ATT_MININGFIELD_HIGHVALUE);
    if (!highText.empty()) {
        high = BaseTranslator::VerifyDouble(highText, Tags::XML_ATT_MININGFIELD_HIGHVALUE);
        if (!stats)
            stats = std::make_unique<VarStats>();
        stats->SetHighValue(high);
    }
    const std::string lowText = parse_.AttributeText(field, Tags::XML_ATT_MININGFIELD_LOWVALUE);
    if (!lowText.empty()) {
        low = BaseTranslator::VerifyDouble(lowText, Tags::XML_ATT_MININGFIELD_LOWVALUE);
        if (!stats)
            stats = std::make_unique<VarStats>();
        stats->SetLowValue(low);
    }
    variable->SetVarStats(stats.release());
    readOutlierTreatment(field, variable, low, high);
}

// Absent, the PMML default returnInvalid holds. asValue (PMML 4.4) would
// need invalidValueReplacement, which scoring does not apply: refused rather
// than read as another treatment.
void MiningSchemaReader::readInvalidValueTreatment(const DOMElement* field,
                                                   ScoreDictVar* variable) {
    const std::optional<std::string> treatment =
        parse_.OptionalAttributeText(field, Tags::XML_ATT_MININGFIELD_INVALIDTREATMENT);
    if (!treatment.has_value() || *treatment == Tags::XML_VAL_MININGFIELD_INVALID_RETURNINVALID)
        variable->SetInvalidValueTreatment(ScoreDictVar::INVALID_RETURN_INVALID);
    else if (*treatment == Tags::XML_VAL_MININGFIELD_INVALID_ASMISSING)
        variable->SetInvalidValueTreatment(ScoreDictVar::INVALID_AS_MISSING);
    else if (*treatment == Tags::XML_VAL_MININGFIELD_INVALID_ASIS)
        variable->SetInvalidValueTreatment(ScoreDictVar::INVALID_AS_IS);
    else if (*treatment == kInvalidAsValue)
        ThrowReaderError(ReaderError::kFamilyCannotScore, parse_.ModelTypeText(),
                         variable->GetName(),
                         std::string(Tags::XML_ATT_MININGFIELD_INVALIDTREATMENT) + " " +
                             kInvalidAsValue + " is not supported");
    else
        ThrowReaderError(ScoreContext::ErrorFormater::ERR_UNKNOWN_ATTRIBUTE_VALUE, *treatment,
                         Tags::XML_ATT_MININGFIELD_INVALIDTREATMENT,
                         GeneralRegressionParse::Located(Tags::XML_ELE_MININGFIELD, field));
}

void MiningSchemaReader::readOutlierTreatment(const DOMElement* field, ScoreDictVar* variable,
                                              double low, double high) {
    const XMLCh* outliers = BaseTranslator::GetAttribute(field, Tags::XML_ATT_MININGFIELD_OUTLIERS);
    if (BaseTranslator::IsEqual(outliers, Tags::XML_VAL_MININGFIELD_OUTLIERS_ASEXTREME)) {
        variable->SetOutlierTreatment(ScoreDictVar::OUTLIER_AS_EXTREME);
        if (parse_.version < kOutlierBoundsVersion)
            return;
        if (NumericValue::IsSystemMissingValue(low))
            ThrowReaderError(ReaderError::kOutliersWithoutLow, Tags::XML_ATT_MININGFIELD_LOWVALUE,
                             GeneralRegressionParse::Located(Tags::XML_ELE_MININGFIELD, field));
        if (NumericValue::IsSystemMissingValue(high))
            ThrowReaderError(ReaderError::kOutliersWithoutHigh, Tags::XML_ATT_MININGFIELD_HIGHVALUE,
                             GeneralRegressionParse::Located(Tags::XML_ELE_MININGFIELD, field));
    } else if (BaseTranslator::IsEqual(outliers, Tags::XML_VAL_MININGFIELD_OUTLIERS_ASMISS)) {
        variable->SetOutlierTreatment(ScoreDictVar::OUTLIER_AS_MISSING);
    }
}

// The target: the mining schema's target field, checked against
// GeneralRegressionModel@targetVariableName; without a mining schema the
// attribute alone names it.
void MiningSchemaReader::resolveTarget(bool hasMiningSchema) {
    const bool targetMayLack = parse_.miningFunction == BaseModel::FUNC_CLUSTERING;
    if (hasMiningSchema) {
        parse_.target = parse_.model->GetTargetVar();
        if (parse_.target == nullptr && !targetMayLack)
            ThrowReaderError(ReaderError::kNoTarget);
    }
    const std::string name = parse_.Text(parse_.rawTargetName);
    if (hasMiningSchema && parse_.rawTargetName != nullptr) {
        // A named target where the mining schema has none is a mismatch too.
        if (parse_.target == nullptr || name != parse_.target->GetName())
            ThrowReaderError(ReaderError::kTargetNameMismatch, name, Tags::XML_ELE_DATADICTIONARY);
        return;
    }
    if (hasMiningSchema && parse_.target != nullptr)
        return;
    takeTargetByName(name);
}

void MiningSchemaReader::takeTargetByName(const std::string& name) {
    const ScoreDictVar* variable = parse_.dictionary->GetVar(name);
    if (variable == nullptr) {
        if (parse_.miningFunction != BaseModel::FUNC_CLUSTERING)
            ThrowReaderError(ReaderError::kUnknownVariable, name, Tags::XML_ELE_DATADICTIONARY,
                             Tags::XML_ELE_TRANSFORMATION);
        return;
    }
    parse_.model->SetVarRole(variable, ScoreModel::ROLE_TARGET);
    parse_.model->SetTargetVar(variable);
    parse_.target = variable;
}

void MiningSchemaReader::checkTargetCategories() {
    const ScoreDictVar* target = parse_.target;
    if (target == nullptr || !IsCategorical(target))
        return;
    const CategorySet* categories = target->GetCategorySet();
    if (categories == nullptr) {
        if (!IsCoxKind(parse_.kind))
            ThrowReaderError(ReaderError::kUnusableField, target->GetName());
        return;
    }
    if (categories->GetState() == CategorySet::STATE_DECLARED)
        parse_.interceptByLabel = true;
}

void MiningSchemaReader::checkTargetFitsKind() {
    const ScoreDictVar* target = parse_.target;
    if (target == nullptr)
        return;
    const bool binary = target->GetNumCategories() == 2;
    if (parse_.kind == ReaderKind::GeneralizedLinear && parse_.regressionFunction &&
        IsCategorical(target))
        ThrowReaderError(ReaderError::kTargetNotContinuous, Tags::XML_VAL_OT_CONTINUOUS,
                         Tags::XML_ATT_DATAFIELD_OPTYPE, target->GetName());
    const bool needsTwoCategories =
        (parse_.kind == ReaderKind::GeneralizedLinear && !parse_.regressionFunction) ||
        parse_.kind == ReaderKind::BinaryLogistic;
    if (needsTwoCategories && !binary)
        ThrowReaderError(ReaderError::kTargetNotBinary, Tags::XML_ELE_VALUE, target->GetName());
}

} // namespace MCQuillon_931
