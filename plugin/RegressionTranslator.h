#pragma once
// The reader of the maker's older "karst-ml" vocabulary: builds a
// multinomial logistic, conditional logistic or linear regression model
// from the document's "regression-model" element.

#include "core_interface/xml/KarstTranslator.h"
#include "core_interface/models/ScoreModel.h"

#include <xercesc/dom/DOMDocument.hpp>

#include <string>

namespace MCQuillon_931 {

class RegressionTranslator : public KarstTranslator {
public:
    RegressionTranslator();
    ~RegressionTranslator() override;

    using KarstTranslator::ParseFromTree;
    // A new model owned by the caller; throws QLException when the document
    // is refused, after deleting whatever model was built so far.
    ScoreModel* ParseFromTree(xercesc::DOMDocument* document, const std::string& encoding) override;
};

} // namespace MCQuillon_931
