/*
 * Reads the MiningField elements of a model in document order and spreads their content over two
 * places. The roles and replacement texts go into the parse state for later readers, while
 * encoders, bounds and value treatments are set directly on the dictionary's own variables. The
 * target is settled last, because targetFieldName can only be compared once every field has been
 * seen. The parse must already hold modelElement and dictionary. Code after a ThrowReadingError
 * call relies on that call not returning.
 */
#include "regression_plugin/RegressionMiningSchemaReader.h"

#include "core_interface/dictionary/VarStats.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/DomLocation.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/PMMLTranslator.h"
#include "regression_plugin/RegressionReaderError.h"

#include <memory>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using BT = BaseTranslator;
using xercesc::DOMElement;
namespace Error = RegressionReaderError;

// Two usageType texts mark a target, "predicted" being the older PMML word for it. The comparison
// is exact, so case matters.
bool IsTargetUsage(const std::string& usage) {
    return usage == Tags::XML_ATT_MF_FUT_PREDICTED || usage == Tags::XML_ATT_MF_FUT_TARGET;
}

// The number comes from text alone, which the callers have already found non-empty; field and name
// only build the label that VerifyDouble gets for its message.
double NumberAttribute(const DOMElement* field, const char* name, const std::string& text) {
    return BT::VerifyDouble(text, std::string(name) + " of " + ElementText(field));
}

// MiningField@lowValue, @highValue and @outliers of a continuous field;
// @missingValueReplacement is kept for the tables' inputs.
void ReadContinuousSettings(const DOMElement* field, ScoreDictVar& variable) {
    const std::string low = BT::GetAttributeText(field, Tags::XML_ATT_MININGFIELD_LOWVALUE);
    const std::string high = BT::GetAttributeText(field, Tags::XML_ATT_MININGFIELD_HIGHVALUE);
    // An outlier is judged against a bound, so a field with neither bound leaves here before its
    // outliers attribute is read.
    if (low.empty() && high.empty())
        return;
    // The unique_ptr holds the stats while the number checks below can still throw.
    auto stats = std::make_unique<VarStats>();
    if (!low.empty())
        stats->SetLowValue(NumberAttribute(field, Tags::XML_ATT_MININGFIELD_LOWVALUE, low));
    // Each bound is set only when its text is given; with highValue alone, the low value stays as
    // VarStats constructed it.
    if (!high.empty())
        stats->SetHighValue(NumberAttribute(field, Tags::XML_ATT_MININGFIELD_HIGHVALUE, high));
    // release() gives up ownership here, so the variable has to take it over.
    variable.SetVarStats(stats.release());
    const XMLCh* outliers = BT::GetAttribute(field, Tags::XML_ATT_MININGFIELD_OUTLIERS);
    // An absent attribute or any other text matches neither test and leaves the variable's outlier
    // treatment as it was.
    if (BT::IsEqual(outliers, Tags::XML_VAL_MININGFIELD_OUTLIERS_ASEXTREME))
        variable.SetOutlierTreatment(ScoreDictVar::OUTLIER_AS_EXTREME);
    else if (BT::IsEqual(outliers, Tags::XML_VAL_MININGFIELD_OUTLIERS_ASMISS))
        variable.SetOutlierTreatment(ScoreDictVar::OUTLIER_AS_MISSING);
}

// MiningField@invalidValueTreatment: returnInvalid when absent. asValue
// would need invalidValueReplacement, which scoring does not apply.
void ReadInvalidValueTreatment(const DOMElement* field, ScoreDictVar& variable) {
    const std::string treatment =
        BT::GetAttributeText(field, Tags::XML_ATT_MININGFIELD_INVALIDTREATMENT);
    if (treatment.empty() || treatment == Tags::XML_VAL_MININGFIELD_INVALID_RETURNINVALID)
        variable.SetInvalidValueTreatment(ScoreDictVar::INVALID_RETURN_INVALID);
    else if (treatment == Tags::XML_VAL_MININGFIELD_INVALID_ASMISSING)
        variable.SetInvalidValueTreatment(ScoreDictVar::INVALID_AS_MISSING);
    else if (treatment == Tags::XML_VAL_MININGFIELD_INVALID_ASIS)
        variable.SetInvalidValueTreatment(ScoreDictVar::INVALID_AS_IS);
    else if (treatment == "asValue")
        ThrowReadingError(Error::kInvalidAsValue, {ElementText(field), variable.GetName()});
    else
        ThrowReadingError(
            ScoreContext::ErrorFormater::ERR_UNKNOWN_ATTRIBUTE_VALUE,
            {treatment, Tags::XML_ATT_MININGFIELD_INVALIDTREATMENT, ElementText(field)});
}

// The usageType decides only the field's role. A field with some other usage, such as
// supplementary, becomes neither target nor active, yet its replacement and value settings are
// still read.
void ReadField(RegressionModelParse& parse, const DOMElement* field) {
    const std::string name =
        BT::ToString(BT::GetAttributeForced(field, Tags::XML_ATT_MININGFIELD_NAME));
    ScoreDictVar* variable = parse.dictionary->GetVar(name);
    if (variable == nullptr)
        ThrowReadingError(ScoreContext::ErrorFormater::ERR_UNKNOWN_FIELD_REFERENCE,
                          {name, DomLocation::NameOf(field), DomLocation::AtLine(field)});
    const std::string usage = BT::GetAttributeText(field, Tags::XML_ATT_MININGFIELD_USAGETYPE);
    if (IsTargetUsage(usage)) {
        // Only null is tested, so a second target field is refused even if it repeats the first
        // one's name.
        if (parse.target != nullptr)
            ThrowReadingError(260204, {name});
        parse.target = variable;
    } else if (usage.empty() || usage == Tags::XML_ATT_MF_FUT_ACTIVE) {
        // A missing usageType means active, as in PMML. The set absorbs a repeated name.
        parse.activeFields.insert(name);
    }
    const std::string replacement =
        BT::GetAttributeText(field, Tags::XML_ATT_MININGFIELD_MISSREPLACE);
    // An empty text counts as no replacement. If a name occurs twice, the later text overwrites
    // the earlier one.
    if (!replacement.empty())
        parse.replacements[name] = replacement;
    ReadInvalidValueTreatment(field, *variable);
    // This applies to the target as well, so a categorical target also has its encoder set up
    // here.
    if (variable->IsCategorical())
        PMMLTranslator::SetupCatEncoder(variable);
    else
        ReadContinuousSettings(field, *variable);
}

// RegressionModel@targetFieldName names the target when the mining schema
// does not; when both do, they must agree.
void ResolveTarget(RegressionModelParse& parse) {
    const XMLCh* named = BT::GetAttribute(parse.modelElement, Tags::XML_ATT_TARGETFIELDNAME);
    // Without the attribute the mining schema's target stands, and it is an error if there is
    // none.
    if (named == nullptr) {
        if (parse.target == nullptr)
            ThrowReadingError(Error::kNoTarget, {parse.ModelText()});
        return;
    }
    const std::string name = BT::ToString(named);
    if (parse.target != nullptr && parse.target->GetName() != name)
        ThrowReadingError(Error::kTargetMismatch,
                          {name, parse.ModelText(), parse.target->GetName()});
    // With a target "y" from the schema, only targetFieldName "y" gets this far. Without one, the
    // attribute alone decides, and the name needs to be in the dictionary but not among the
    // MiningFields.
    parse.target = parse.dictionary->GetVar(name);
    if (parse.target == nullptr)
        ThrowReadingError(ScoreContext::ErrorFormater::ERR_UNKNOWN_FIELD_REFERENCE,
                          {name,
                           Tags::XML_ATT_TARGETFIELDNAME + std::string(" of ") +
                               DomLocation::NameOf(parse.modelElement),
                           DomLocation::AtLine(parse.modelElement)});
}

} // namespace

void ReadRegressionMiningSchema(RegressionModelParse& parse) {
    const DOMElement* schema =
        BT::GetChildByTagForced(parse.modelElement, Tags::XML_ELE_MININGSCHEMA);
    for (const DOMElement* child = BT::GetFirstChildElt(schema); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        // Other children, such as Extension, are passed over.
        if (HasTag(child, Tags::XML_ELE_MININGFIELD))
            ReadField(parse, child);
    }
    ResolveTarget(parse);
}

} // namespace MCQuillon_931
