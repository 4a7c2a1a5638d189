/*
 * Chooses a plug-in file by walking the children of the document's root until the first model
 * element. That element alone decides; models after it are not looked at. A document without a
 * root or without a model element gets the general regression plug-in.
 */
#include "core_interface/xml/PluginChoice.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/DomLocation.h"
#include "core_interface/xml/PMMLModelTags.h"

#include <algorithm>
#include <iterator>

namespace PluginChoice {

namespace {

// The model elements of PMML 4.4 (its MODEL-ELEMENT group); any other
// child of PMML (Header, DataDictionary, ...) is passed over.
constexpr const char* kModelElements[] = {
    "AnomalyDetectionModel",
    "AssociationModel",
    "BayesianNetworkModel",
    "BaselineModel",
    "ClusteringModel",
    "GaussianProcessModel",
    "GeneralRegressionModel",
    "MiningModel",
    "NaiveBayesModel",
    "NearestNeighborModel",
    "NeuralNetwork",
    "RegressionModel",
    "RuleSetModel",
    "SequenceModel",
    "Scorecard",
    "SupportVectorMachineModel",
    "TextModel",
    "TimeSeriesModel",
    "TreeModel",
};

// Compares the whole local name with each entry of the list, so a name that merely contains one
// does not match.
bool IsModelElement(const xercesc::DOMElement* element) {
    const XMLCh* name = DomLocation::LocalName(element);
    return std::any_of(std::begin(kModelElements), std::end(kModelElements),
                       [name](const char* tag) { return BaseTranslator::IsEqual(name, tag); });
}

} // namespace

// The result points to a constant with static lifetime, so the caller must not free it.
const char* PluginFileFor(const xercesc::DOMDocument* document) {
    const xercesc::DOMElement* root =
        document != nullptr ? document->getDocumentElement() : nullptr;
    for (const xercesc::DOMElement* child = BaseTranslator::GetFirstChildElt(root);
         child != nullptr; child = BaseTranslator::GetNextSiblingElt(child)) {
        if (!IsModelElement(child))
            continue;
        // With a MiningModel before a RegressionModel, the MiningModel is reached first and the
        // general plug-in is returned.
        return BaseTranslator::IsEqual(DomLocation::LocalName(child),
                                       PMMLModelTags::XML_ELE_REGRESSIONMODEL)
                   ? kRegressionTablePlugin
                   : kGeneralRegressionPlugin;
    }
    return kGeneralRegressionPlugin;
}

} // namespace PluginChoice
