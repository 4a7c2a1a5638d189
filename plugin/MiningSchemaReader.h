#pragma once
// Reads the MiningSchema of a GeneralRegressionModel: the role, missing-value
// replacement, value range and outlier treatment of each mining field; then
// settles the model's target and checks that it fits the reader kind.

#include "plugin/GeneralRegressionParse.h"

#include <xercesc/dom/DOMElement.hpp>

namespace MCQuillon_931 {

class MiningSchemaReader {
public:
    explicit MiningSchemaReader(GeneralRegressionParse& parse) : parse_(parse) {}

    // miningSchema may be null (documents before PMML 3.1).
    void Read(const xercesc::DOMElement* miningSchema);

private:
    void readFields(const xercesc::DOMElement* miningSchema);
    void readDerivedFieldExtension(const xercesc::DOMElement* extension);
    void readField(const xercesc::DOMElement* field, bool derived);
    ScoreDictVar* findFieldVariable(const std::string& name, bool derived) const;
    bool giveRole(const ScoreDictVar* variable, bool isTarget);
    void readFieldSettings(const xercesc::DOMElement* field, ScoreDictVar* variable);
    void readInvalidValueTreatment(const xercesc::DOMElement* field, ScoreDictVar* variable);
    void readOutlierTreatment(const xercesc::DOMElement* field, ScoreDictVar* variable, double low,
                              double high);

    void resolveTarget(bool hasMiningSchema);
    void takeTargetByName(const std::string& name);
    void checkTargetCategories();
    void checkTargetFitsKind();

    GeneralRegressionParse& parse_;
};

} // namespace MCQuillon_931
