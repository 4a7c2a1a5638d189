#pragma once
// The working values of reading one RegressionModel document, shared by the
// frame and the mining schema and table readers. Nothing here outlives the
// parse; the model belongs to the frame until it is returned.

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/dictionary/ScoreDictionary.h"
#include "core_interface/transformations/TransformationDictionary.h"
#include "regression_plugin/RegressionTableModel.h"

#include <xercesc/dom/DOMElement.hpp>

#include <map>
#include <set>
#include <string>

namespace MCQuillon_931 {

struct RegressionModelParse {
    const xercesc::DOMElement* root = nullptr;
    const xercesc::DOMElement* modelElement = nullptr;
    RegressionTableModel* model = nullptr;
    ScoreDictionary* dictionary = nullptr;
    // The derived fields of TransformationDictionary and
    // LocalTransformations; null when there are none.
    TransformationDictionary* transformations = nullptr;

    // MiningSchema: the active fields and the missingValueReplacement
    // texts by field name.
    std::set<std::string> activeFields;
    std::map<std::string, std::string> replacements;
    const ScoreDictVar* target = nullptr;

    // The model element with its line, for messages.
    std::string ModelText() const;
    // The field a predictor names: a data field that is an active
    // MiningField, else a derived field; null when none.
    ScoreDictVar* FindPredictorField(const std::string& name) const;
};

// The element's local name with its line, for messages.
std::string ElementText(const xercesc::DOMElement* element);
// Whether the element's local name is tag.
bool HasTag(const xercesc::DOMElement* element, const char* tag);

} // namespace MCQuillon_931
