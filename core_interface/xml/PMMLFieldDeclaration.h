#pragma once
// What DataField and DerivedField share: the optype and dataType texts, and
// the Value children that declare categories, invalid and missing values.

#include "core_interface/dictionary/ScoreDictVar.h"

#include <xercesc/dom/DOMElement.hpp>

#include <optional>
#include <string>

namespace PMMLFieldDeclaration {

struct FieldKind {
    ScoreDictVar::VarType type;
    DateTimeValue::DateTimeType dateTimeType;
};

// @optype: continuous, categorical or ordinal.
std::optional<ScoreDictVar::MeasureLevel> MeasureLevelOf(const XMLCh* optype);
// @dataType: a boolean keeps its text ("true", "false"), which is what its
// Values and the cases carry.
std::optional<FieldKind> FieldKindOf(const std::string& dataType);

// Reads a Value child into var: a category (property valid, the default; a
// continuous field's validity is its Intervals, so it adds nothing there),
// an invalid or a missing value. Returns false, changing nothing, for a
// Value without value; throws QLException for a text of the wrong kind or
// an unknown property.
bool ReadValue(const xercesc::DOMElement* value, ScoreDictVar& var);

} // namespace PMMLFieldDeclaration
