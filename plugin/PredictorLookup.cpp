#include "plugin/PredictorLookup.h"

#include "core_interface/xml/PMMLModelTags.h"
#include "plugin/ReaderError.h"

namespace MCQuillon_931 {

ScoreDictVar* FindPredictorVariable(GeneralRegressionParse& parse, const std::string& name) {
    ScoreDictVar* variable = parse.dictionary->GetVar(name);
    if (variable == nullptr && parse.transformations != nullptr) {
        variable = parse.transformations->GetVar(name);
        parse.model->SetNeedDerivedPredictor(true);
    }
    if (variable == nullptr)
        ThrowReaderError(ReaderError::kUnknownVariable, name, PMMLModelTags::XML_ELE_DATADICTIONARY,
                         PMMLModelTags::XML_ELE_TRANSFORMATION);
    return variable;
}

} // namespace MCQuillon_931
