/*
 * Gives the readers their shared message texts, tag test and predictor lookup.
 */
#include "regression_plugin/RegressionModelParse.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/DomLocation.h"

namespace MCQuillon_931 {

std::string ElementText(const xercesc::DOMElement* element) {
    return DomLocation::NameOf(element) + DomLocation::AtLine(element);
}

bool HasTag(const xercesc::DOMElement* element, const char* tag) {
    return BaseTranslator::IsEqual(DomLocation::LocalName(element), tag);
}

std::string RegressionModelParse::ModelText() const {
    return ElementText(modelElement);
}

ScoreDictVar* RegressionModelParse::FindPredictorField(const std::string& name) const {
    // Active fields are tried first, so they hide a derived field of the same name. A data field
    // that is not active can only match through the transformations.
    if (activeFields.count(name) != 0)
        return dictionary->GetVar(name);
    return transformations != nullptr ? transformations->GetVar(name) : nullptr;
}

} // namespace MCQuillon_931
