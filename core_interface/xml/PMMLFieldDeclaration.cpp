/*
 * Translates the attributes of a PMML field declaration into dictionary terms. The two mapping
 * functions return an empty optional for text they do not know and leave the reaction to the
 * caller. ReadValue relies on their outcome, since it needs a field whose type and level are
 * already set, and it files each Value under valid, invalid or missing.
 */
#include "core_interface/xml/PMMLFieldDeclaration.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/DomLocation.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/errors/ReadingError.h"

#include <memory>

using BT = BaseTranslator;
using Tags = PMMLModelTags;
using Errors = ScoreContext::ErrorFormater;

namespace PMMLFieldDeclaration {

std::optional<ScoreDictVar::MeasureLevel> MeasureLevelOf(const XMLCh* optype) {
    if (BT::IsEqual(optype, Tags::XML_VAL_OT_CONTINUOUS))
        return ScoreDictVar::ML_CONTINUOUS;
    if (BT::IsEqual(optype, Tags::XML_VAL_OT_CATEGORICAL))
        return ScoreDictVar::ML_NOMINAL;
    if (BT::IsEqual(optype, Tags::XML_VAL_OT_ORDINAL))
        return ScoreDictVar::ML_ORDINAL;
    return std::nullopt;
}

std::optional<FieldKind> FieldKindOf(const std::string& dataType) {
    // Booleans are kept as strings, so their values are handled as text. Date and time names are
    // tried last, where DT_NONE means the name is not one of them either.
    if (dataType == "string" || dataType == "boolean")
        return FieldKind{ScoreDictVar::VAR_STRING, DateTimeValue::DT_NONE};
    if (dataType == "integer" || dataType == "float" || dataType == "double")
        return FieldKind{ScoreDictVar::VAR_NUMERIC, DateTimeValue::DT_NONE};
    if (const auto dateTime = DateTimeValue::TypeFromString(dataType);
        dateTime != DateTimeValue::DT_NONE)
        return FieldKind{ScoreDictVar::VAR_DATETIME, dateTime};
    return std::nullopt;
}

bool ReadValue(const xercesc::DOMElement* value, ScoreDictVar& var) {
    const XMLCh* text = BT::GetAttribute(value, Tags::XML_ATT_VALUE);
    // False stands for this one case only; the other faults below raise an error, so callers can
    // tell them apart.
    if (text == nullptr)
        return false;
    const std::string valueText = BT::ToString(text);
    std::unique_ptr<ScoreValue> made(var.CreateValue(valueText));
    // The text must fit the field's type whatever its property says, so even a value marked as
    // missing is refused if it cannot be converted.
    if (made == nullptr) {
        ThrowReadingError(
            Errors::ERR_NOT_A_NUMBER,
            {valueText, "Value of field '" + var.GetName() + "'" + DomLocation::AtLine(value)});
    }
    const XMLCh* property = BT::GetAttribute(value, Tags::XML_ATT_VALUE_PROPERTY);
    // A Value without a property counts as valid. On a continuous field a valid value is checked
    // but not stored, and the smart pointer frees it.
    if (property == nullptr || BT::IsEqual(property, Tags::XML_VAL_PROPERTY_VALID)) {
        if (var.IsCategorical())
            var.DeclareCategory(made.release(), BT::ToString(BT::GetAttribute(
                                                    value, Tags::XML_ATT_VALUE_DISPLAYVALUE)));
    } else if (BT::IsEqual(property, Tags::XML_VAL_PROPERTY_INVALID)) {
        var.AddInvalidValue(made.release());
    } else if (BT::IsEqual(property, Tags::XML_VAL_PROPERTY_MISSING)) {
        var.AddMissingValue(made.release());
    } else {
        ThrowReadingError(Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE,
                          {BT::ToString(property), Tags::XML_ATT_VALUE_PROPERTY,
                           Tags::XML_ELE_VALUE + DomLocation::AtLine(value)});
    }
    return true;
}

} // namespace PMMLFieldDeclaration
