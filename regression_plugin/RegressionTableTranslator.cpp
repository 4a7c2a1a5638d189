/*
 * Builds a RegressionTableModel from the DOM tree of a PMML document. ParseFromTree checks the
 * attributes of the model element first, then reads the data dictionary, targets, transformations,
 * mining schema and tables, in that order, because each step uses what the earlier ones left in
 * the shared RegressionModelParse. The parse only borrows the model, which a unique_ptr owns until
 * the end, so a refusal at any step after its creation deletes it. The helpers above ParseFromTree
 * each read or check one part and throw on a document they refuse.
 */
#include "regression_plugin/RegressionTableTranslator.h"

#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/errors/ReadingError.h"
#include "core_interface/errors/ScoringLog.h"
#include "core_interface/models/VersionInfo.h"
#include "core_interface/xml/DomLocation.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/PmmlVersion.h"
#include "regression_plugin/RegressionMiningSchemaReader.h"
#include "regression_plugin/RegressionModelParse.h"
#include "regression_plugin/RegressionReaderError.h"
#include "regression_plugin/RegressionTableReader.h"

#include <xercesc/dom/DOMDocument.hpp>

#include <cctype>
#include <memory>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using BT = BaseTranslator;
using xercesc::DOMElement;
namespace Error = RegressionReaderError;

// The name written by both the entry and the exit trace.
constexpr const char* kParseFromTree = "MCQuillon_931::RegressionTableTranslator::ParseFromTree";

// RegressionModel@isScorable: "false" in any letter case refuses the
// document.
void CheckScorable(const RegressionModelParse& parse) {
    std::string scorable = BT::GetAttributeText(parse.modelElement, Tags::XML_ATT_RM_IS_SCORABLE);
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which bytes of non-ASCII text can be.
    for (char& c : scorable)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only this exact word refuses the document; any other text lets it pass.
    if (scorable == "false")
        ThrowReadingError(Error::kNotScorable, {Tags::XML_ATT_RM_IS_SCORABLE, parse.ModelText()});
}

// RegressionModel@functionName: regression or classification.
BaseModel::FUNCNAME_TYPE ReadFunction(const RegressionModelParse& parse) {
    const std::string text =
        BT::ToString(BT::GetAttributeForced(parse.modelElement, Tags::XML_ATT_FUNCTIONNAME));
    const BaseModel::FUNCNAME_TYPE function = BaseModel::MiningFunctionFromString(text);
    // Other mining functions, and texts that name none, are refused here.
    if (function != BaseModel::FUNC_REGRESSION && function != BaseModel::FUNC_CLASSIFICATION)
        ThrowReadingError(Error::kFunctionName, {text, parse.ModelText()});
    return function;
}

RegressionNormalization ReadNormalization(const RegressionModelParse& parse) {
    const std::string text =
        BT::GetAttributeText(parse.modelElement, Tags::XML_ATT_NORMALIZATIONMETHOD);
    const std::optional<RegressionNormalization> method = RegressionNormalizationFromText(text);
    // Only the name of the method is checked here. Whether it suits the target is checked with the
    // tables, once the target's categories are known.
    if (!method)
        ThrowReadingError(ScoreContext::ErrorFormater::ERR_UNKNOWN_ATTRIBUTE_VALUE,
                          {text, Tags::XML_ATT_NORMALIZATIONMETHOD, parse.ModelText()});
    return *method;
}

// A categorical target is scored as a classification, a continuous one as
// a regression. The DMG's own binary logistic example declares
// functionName "regression" over a categorical target, so the target's
// optype decides; a classification of a continuous target is refused.
bool IsClassification(const RegressionModelParse& parse, BaseModel::FUNCNAME_TYPE function) {
    const ScoreDictVar& target = *parse.target;
    if (!target.IsCategorical()) {
        if (function == BaseModel::FUNC_CLASSIFICATION)
            ThrowReadingError(Error::kTargetKind,
                              {target.GetName(), "a classification", "categorical"});
        return false;
    }
    // The count includes what the Targets element may have added, since it is handled before this
    // is called.
    if (target.GetNumCategories() < 2)
        ThrowReadingError(Error::kTargetKind,
                          {target.GetName(), "a classification",
                           "a categorical field with at least two categories (Value or "
                           "TargetValue elements)"});
    return true;
}

// PMML/TransformationDictionary and RegressionModel/LocalTransformations,
// read into one dictionary: the local fields may read the document's.
void ReadTransformations(PMMLTranslator& translator, RegressionModelParse& parse) {
    std::unique_ptr<TransformationDictionary> fields(translator.HandleModelTransformations(
        BT::GetChildByTag(parse.root, Tags::XML_ELE_TRANSFORMATION),
        BT::GetChildByTag(parse.modelElement, Tags::XML_ELE_LOCALTRANSFORMATIONS),
        parse.dictionary));
    // Without a dictionary of derived fields, parse.transformations and the model are left as they
    // were.
    if (!fields)
        return;
    fields->SetUpDerivedCaseRecord();
    // The parse keeps a plain pointer for later field look-ups, while release() on the next line
    // gives the ownership to the model. The pointer is valid as long as the model lives.
    parse.transformations = fields.get();
    parse.model->SetTransformationScoreDictionary(fields.release());
}

} // namespace

RegressionTableTranslator::RegressionTableTranslator() : PMMLTranslator("") {}

RegressionTableTranslator::~RegressionTableTranslator() = default;

// The caller owns the returned model.
ScoreModel* RegressionTableTranslator::ParseFromTree(xercesc::DOMDocument* document,
                                                     const std::string& encoding) {
    ScoringLog::GetInstance()->TraceText(1, "Entry:%s", kParseFromTree);
    CreateTranscoder(encoding);
    RegressionModelParse parse;
    // A null document and a document without a root element are refused alike.
    parse.root = document != nullptr ? document->getDocumentElement() : nullptr;
    if (parse.root == nullptr)
        ThrowReadingError(ScoreContext::ErrorFormater::ERR_MISSING_CHILD,
                          {Tags::XML_ELE_PMML, "the document"});
    // The text is kept for VersionInfo below, while the number taken from it goes to
    // SetPMMLVersion.
    const std::string versionText =
        BT::ToString(GetAttributeForced(parse.root, Tags::XML_ATT_VERSION));
    SetPMMLVersion(VerifyDouble(VersionNumberText(versionText), Tags::XML_ATT_VERSION));
    parse.modelElement = GetChildByTagForced(parse.root, Tags::XML_ELE_REGRESSIONMODEL);
    // These three checks need only the attributes of the model element, so an unsuitable document
    // is refused before its dictionary is parsed.
    CheckScorable(parse);
    const BaseModel::FUNCNAME_TYPE function = ReadFunction(parse);
    const RegressionNormalization normalization = ReadNormalization(parse);

    parse.dictionary =
        ParseDictionary(GetChildByTagForced(parse.root, Tags::XML_ELE_DATADICTIONARY), true);
    // Owned here until returned: any refusal below deletes it (and the
    // dictionaries it was handed).
    auto model = std::make_unique<RegressionTableModel>(normalization);
    // Handed over at once, so that the model deletes the dictionary if a later step throws.
    model->SetScoreDictionary(parse.dictionary);
    model->SetVersionInfo(new VersionInfo(versionText));
    model->SetAlgorithmName(BT::GetAttributeText(parse.modelElement, Tags::XML_ATT_MODELALGO));
    // The function is kept as declared. For "regression" over a categorical target it stays
    // regression, while SetClassification below gets true.
    model->SetMiningFunction(function);
    // Must precede the classification test, which counts the target's categories.
    if (const DOMElement* targets = GetChildByTag(parse.modelElement, Tags::XML_ELE_TARGETS))
        HandleTargets(targets, parse.dictionary);
    // Set before the steps below, which reach the model through the parse.
    parse.model = model.get();
    ReadTransformations(*this, parse);
    // Comes after the transformations, so that derived fields are known, and before the next two
    // lines, which need parse.target.
    ReadRegressionMiningSchema(parse);
    model->SetTargetVar(parse.target);
    // The flag must be set before the tables are read: their number, the normalization and the
    // matching of categories all depend on it.
    model->SetClassification(IsClassification(parse, function));
    ReadRegressionTables(parse);
    // Runs last, when the model has its target, inputs and tables.
    if (!model->Setup())
        ThrowReadingError(260304, {});

    ScoringLog::GetInstance()->TraceText(1, "Exit:%s", kParseFromTree);
    return model.release();
}

} // namespace MCQuillon_931
