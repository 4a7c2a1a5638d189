#include "plugin/PredictorListReader.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "plugin/ContrastMatrixReader.h"
#include "plugin/PredictorLookup.h"
#include "plugin/ReaderError.h"

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

// FactorList/Predictor or CovariateList/Predictor: registers the predictor
// and returns its variable.
// The families that score a string factor by its category code: a factor
// whose categories neither the data dictionary nor the document gives could
// only ever be missing.
bool CodesStringFactors(ReaderKind kind) {
    return kind == ReaderKind::GeneralLinear || kind == ReaderKind::Multinomial ||
           kind == ReaderKind::GeneralizedMultinomial || kind == ReaderKind::BinaryLogistic;
}

ScoreDictVar* ReadPredictor(GeneralRegressionParse& parse, const DOMElement* predictor,
                            const char* listTag) {
    if (!GeneralRegressionParse::HasTag(predictor, Tags::XML_ELE_PREDICTOR))
        ThrowReaderError(ReaderError::kUnexpectedValue, GeneralRegressionParse::TagText(predictor),
                         Tags::XML_ELE_PREDICTOR, listTag);
    const std::string name = parse.ForcedAttributeText(predictor, Tags::XML_ATT_PRED_NAME);
    parse.model->AddPredictor(name);
    return FindPredictorVariable(parse, name);
}

void ReadFactor(GeneralRegressionParse& parse, const DOMElement* predictor) {
    ScoreDictVar* variable = ReadPredictor(parse, predictor, Tags::XML_ELE_FAC_LIST);
    if (variable->GetMeasureLevel() == ScoreDictVar::ML_CONTINUOUS)
        ThrowReaderError(ReaderError::kUnexpectedValue, Tags::XML_VAL_OT_CONTINUOUS,
                         Tags::XML_ATT_DATAFIELD_OPTYPE, variable->GetName());
    if (variable->GetCategorySet() == nullptr && !variable->UsesDeclaredCategories())
        ThrowReaderError(ReaderError::kUnusableField, variable->GetName());
    parse.model->SetVarRole(variable, ScoreModel::ROLE_FACTOR);
    ReadContrastMatrix(parse, predictor, variable);
    if (CodesStringFactors(parse.kind) && variable->GetType() == ScoreDictVar::VAR_STRING &&
        variable->GetNumCategories() == 0)
        ThrowReaderError(ReaderError::kUnusableField, variable->GetName());
}

void ReadCovariate(GeneralRegressionParse& parse, const DOMElement* predictor) {
    ScoreDictVar* variable = ReadPredictor(parse, predictor, Tags::XML_ELE_COV_LIST);
    if (variable->GetMeasureLevel() != ScoreDictVar::ML_CONTINUOUS)
        ThrowReaderError(ReaderError::kCovariateNotContinuous, Tags::XML_VAL_OT_CONTINUOUS,
                         Tags::XML_ATT_DATAFIELD_OPTYPE, variable->GetName());
    parse.model->SetVarRole(variable, ScoreModel::ROLE_COVARIATE);
}

template <typename ReadEntry>
void ReadList(GeneralRegressionParse& parse, const char* listTag, ReadEntry readEntry) {
    const DOMElement* list = BaseTranslator::GetChildByTag(parse.modelElement, listTag);
    if (list == nullptr)
        return;
    for (const DOMElement* child = BaseTranslator::GetFirstChildElt(list); child != nullptr;
         child = BaseTranslator::GetNextSiblingElt(child))
        readEntry(parse, child);
}

} // namespace

void ReadPredictorLists(GeneralRegressionParse& parse) {
    ReadList(parse, Tags::XML_ELE_FAC_LIST, ReadFactor);
    ReadList(parse, Tags::XML_ELE_COV_LIST, ReadCovariate);
}

} // namespace MCQuillon_931
