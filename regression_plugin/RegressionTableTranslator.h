#pragma once
// The regression-table plug-in's translator: reads a PMML document whose
// model element is a RegressionModel into a RegressionTableModel. The data
// dictionary, targets and transformations are read by the core library
// (PMMLTranslator); a refused document throws QLException.

#include "core_interface/xml/PMMLTranslator.h"

namespace MCQuillon_931 {

class RegressionTableTranslator : public PMMLTranslator {
public:
    RegressionTableTranslator();
    ~RegressionTableTranslator() override;

    using PMMLTranslator::ParseFromTree;

    ScoreModel* ParseFromTree(xercesc::DOMDocument* document, const std::string& encoding) override;
};

} // namespace MCQuillon_931
