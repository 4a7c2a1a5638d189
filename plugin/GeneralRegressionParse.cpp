#include "plugin/GeneralRegressionParse.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/DomLocation.h"
#include "core_interface/xml/PMMLModelTags.h"

namespace MCQuillon_931 {

std::string GeneralRegressionParse::AttributeText(const xercesc::DOMElement* element,
                                                  const char* name) const {
    return Text(BaseTranslator::GetAttribute(element, name));
}

std::optional<std::string>
GeneralRegressionParse::OptionalAttributeText(const xercesc::DOMElement* element,
                                              const char* name) const {
    const XMLCh* value = BaseTranslator::GetAttribute(element, name);
    if (value == nullptr)
        return std::nullopt;
    return Text(value);
}

std::string GeneralRegressionParse::ForcedAttributeText(const xercesc::DOMElement* element,
                                                        const char* name) const {
    return Text(BaseTranslator::GetAttributeForced(element, name));
}

std::string GeneralRegressionParse::AttributeText(const TableCell& cell, const char* name) const {
    return Text(cell.Attribute(name));
}

std::optional<std::string> GeneralRegressionParse::OptionalAttributeText(const TableCell& cell,
                                                                         const char* name) const {
    const XMLCh* value = cell.Attribute(name);
    if (value == nullptr)
        return std::nullopt;
    return Text(value);
}

std::string GeneralRegressionParse::ForcedAttributeText(const TableCell& cell,
                                                        const char* name) const {
    return Text(BaseTranslator::GetAttributeForced(cell, name));
}

std::string GeneralRegressionParse::AttributeText(const TableCell& cell,
                                                  const TableCell::Name& name) const {
    return Text(cell.Attribute(name));
}

std::string GeneralRegressionParse::ForcedAttributeText(const TableCell& cell,
                                                        const TableCell::Name& name) const {
    const XMLCh* value = cell.Attribute(name);
    // A missing attribute is reported as the plain look-up reports it.
    return value != nullptr ? Text(value) : ForcedAttributeText(cell, name.text);
}

std::string GeneralRegressionParse::ModelTypeText() const {
    return BaseTranslator::ToString(
        BaseTranslator::GetAttribute(modelElement, PMMLModelTags::XML_ATT_RM_MODEL_TYPE));
}

bool GeneralRegressionParse::HasTag(const xercesc::DOMElement* element, const char* tag) {
    return BaseTranslator::IsEqual(DomLocation::LocalName(element), tag);
}

std::string GeneralRegressionParse::TagText(const xercesc::DOMElement* element) {
    return DomLocation::NameOf(element) + DomLocation::AtLine(element);
}

std::string GeneralRegressionParse::Located(const char* tag, const xercesc::DOMElement* element) {
    return tag + DomLocation::AtLine(element);
}

bool GeneralRegressionParse::HasTag(const TableCell& cell, const char* tag) {
    return BaseTranslator::IsEqual(cell.LocalName(), tag);
}

std::string GeneralRegressionParse::TagText(const TableCell& cell) {
    return DomLocation::NameOf(cell) + DomLocation::AtLine(cell);
}

std::string GeneralRegressionParse::Located(const char* tag, const TableCell& cell) {
    return tag + DomLocation::AtLine(cell);
}

std::string GeneralRegressionParse::Located(const char* tag, XMLFileLoc line) {
    return tag + DomLocation::AtLine(line);
}

} // namespace MCQuillon_931
