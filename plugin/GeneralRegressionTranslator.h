#pragma once
// The translator that the plug-in hands to the host: reads a PMML document
// whose model element is a GeneralRegressionModel into a new, set-up model
// object of the matching regression family.

#include "core_interface/xml/PMMLTranslator.h"
#include "core_interface/models/ScoreModel.h"

#include <xercesc/dom/DOMDocument.hpp>

#include <string>

namespace MCQuillon_931 {

class GeneralRegressionTranslator : public PMMLTranslator {
public:
    GeneralRegressionTranslator();
    ~GeneralRegressionTranslator() override;

    using PMMLTranslator::ParseFromTree;
    // A new model owned by the caller; throws QLException when the document
    // is refused, after deleting whatever model was built so far.
    ScoreModel* ParseFromTree(xercesc::DOMDocument* document, const std::string& encoding) override;
};

} // namespace MCQuillon_931
