#include "plugin/GeneralRegressionTranslator.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/PmmlVersion.h"
#include "core_interface/errors/ScoringLog.h"
#include "core_interface/models/VersionInfo.h"
#include "families/BLRModel.h"
#include "families/CLRModel.h"
#include "families/CoxRegModel.h"
#include "families/GLRModel.h"
#include "families/GZLRModel.h"
#include "families/LRModel.h"
#include "families/MLRModel.h"
#include "families/OGZLRModel.h"
#include "families/ORModel.h"

#include "plugin/CoxSettingsReader.h"
#include "plugin/DenseTableLimit.h"
#include "plugin/FamilySettingsReader.h"
#include "plugin/OrdinalSettingsReader.h"
#include "plugin/GeneralRegressionParse.h"
#include "plugin/GeneralizedLinearSettingsReader.h"
#include "plugin/MiningSchemaReader.h"
#include "plugin/PCovMatrixReader.h"
#include "plugin/PPMatrixReader.h"
#include "plugin/ParamMatrixReader.h"
#include "plugin/ParameterListReader.h"
#include "plugin/PredictorListReader.h"
#include "plugin/ReaderError.h"
#include "plugin/RegressionTranslator.h"

#include <cctype>
#include <memory>

namespace MCQuillon_931 {

namespace {

using Tags = PMMLModelTags;
using xercesc::DOMElement;

constexpr const char* kParseFromTree = "MCQuillon_931::GeneralRegressionTranslator::ParseFromTree";
constexpr const char* kKarstRootTag = "karst-ml";
constexpr const char* kDocument = "the document";
// The version from which the mining schema is required and a missing
// targetVariableName is tolerated.
constexpr double kMiningSchemaVersion = 3.1;

void Trace(int level, const char* format, const char* text) {
    ScoringLog::GetInstance()->TraceText(level, format, text);
}

// PMML@version: the text is kept for the model's version record.
void ReadVersion(GeneralRegressionParse& parse) {
    parse.versionText = parse.ForcedAttributeText(parse.root, Tags::XML_ATT_VERSION);
    parse.version =
        BaseTranslator::VerifyDouble(VersionNumberText(parse.versionText), Tags::XML_ATT_VERSION);
}

// GeneralRegressionModel@targetVariableName, optional from PMML 3.1 on (the
// mining schema then names the target).
void ReadTargetName(GeneralRegressionParse& parse) {
    try {
        parse.rawTargetName =
            BaseTranslator::GetAttributeForced(parse.modelElement, Tags::XML_ATT_RM_TARGET_VAR);
    } catch (const QLException&) {
        ScoringLog::GetInstance()->TraceText(2, "PMML version is :%s", parse.versionText.c_str());
        if (parse.version < kMiningSchemaVersion)
            throw;
        parse.rawTargetName = nullptr;
    }
}

// GeneralRegressionModel@isScorable: "false" in any letter case refuses
// the document.
void CheckScorable(const GeneralRegressionParse& parse) {
    std::string scorable = parse.AttributeText(parse.modelElement, Tags::XML_ATT_RM_IS_SCORABLE);
    for (char& c : scorable)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scorable == "false")
        ThrowReaderError(ReaderError::kNotScorable, Tags::XML_ATT_RM_IS_SCORABLE,
                         Tags::XML_ELE_PMML);
}

std::optional<std::string> AlgorithmName(const GeneralRegressionParse& parse) {
    std::optional<std::string> name =
        parse.OptionalAttributeText(parse.modelElement, Tags::XML_ATT_MODELALGO);
    if (!name.has_value() || name->empty())
        name = parse.OptionalAttributeText(parse.modelElement, Tags::XML_ATT_RM_MODEL_NAME);
    return name;
}

// GeneralRegressionModel@modelType and the attributes that refine it.
void SelectKind(GeneralRegressionParse& parse) {
    const DOMElement* model = parse.modelElement;
    ModelSelectionInput input;
    input.modelType = parse.ForcedAttributeText(model, Tags::XML_ATT_RM_MODEL_TYPE);
    input.algorithmName = AlgorithmName(parse);
    input.distribution = parse.OptionalAttributeText(model, Tags::XML_VAL_RM_EXT_NAME_DISTRIBUTION);
    input.cumulativeLink = parse.OptionalAttributeText(model, Tags::XML_ATT_LINKFUNCTION);
    input.functionName = parse.OptionalAttributeText(model, Tags::XML_ATT_RM_FUNC_NAME);
    input.version = parse.version;
    const std::optional<ModelSelection> selection = SelectReaderKind(input);
    if (!selection.has_value())
        ThrowReaderError(ReaderError::kUnexpectedValue, parse.ModelTypeText(),
                         Tags::XML_ATT_RM_MODEL_TYPE, Tags::XML_ELE_REGRESSMODEL);
    parse.kind = selection->kind;
    parse.regressionFunction = selection->regressionFunction;
}

// The model class of the kind. Every kind of the selection table has one;
// the refusal after the switch guards a kind added to the table without it,
// so that it is refused by name rather than read into the wrong class.
std::unique_ptr<RegressionModel> MakeModel(const GeneralRegressionParse& parse) {
    switch (parse.kind) {
    case ReaderKind::LinearRegression:
        return std::make_unique<LRModel>();
    case ReaderKind::GeneralLinear:
        return std::make_unique<GLRModel>();
    case ReaderKind::Multinomial:
    case ReaderKind::GeneralizedMultinomial:
        return std::make_unique<MLRModel>();
    case ReaderKind::ConditionalLogistic:
        return std::make_unique<CLRModel>();
    case ReaderKind::BinaryLogistic:
        return std::make_unique<BLRModel>();
    case ReaderKind::GeneralizedLinear:
        return std::make_unique<GZLRModel>();
    case ReaderKind::Ordinal:
        return std::make_unique<ORModel>();
    case ReaderKind::OrdinalGeneralized:
        return std::make_unique<OGZLRModel>();
    case ReaderKind::CoxRegression:
        return std::make_unique<CoxRegModel>(ScoreModel::MT_COXREG);
    case ReaderKind::ComplexSamplesCox:
        return std::make_unique<CoxRegModel>(ScoreModel::MT_CSCOXREG);
    }
    ThrowReaderError(ReaderError::kFamilyUnavailable, parse.ModelTypeText(),
                     AlgorithmName(parse).value_or(""), ModelClassName(parse.kind));
}

void ReadModelAttributes(GeneralRegressionParse& parse) {
    RegressionModel& model = *parse.model;
    model.SetAlgorithmName(parse.AttributeText(parse.modelElement, Tags::XML_ATT_RM_ALGOR_NAME));
    parse.miningFunction = BaseModel::MiningFunctionFromString(
        parse.AttributeText(parse.modelElement, Tags::XML_ATT_FUNCTIONNAME));
    model.SetMiningFunction(parse.miningFunction);
}

// PMML/DataDictionary, then GeneralRegressionModel/Targets.
void ReadDataDictionary(PMMLTranslator& translator, GeneralRegressionParse& parse) {
    const DOMElement* element =
        BaseTranslator::GetChildByTagForced(parse.root, Tags::XML_ELE_DATADICTIONARY);
    parse.dictionary = translator.ParseDictionary(element, true);
    parse.model->SetScoreDictionary(parse.dictionary);
    if (const DOMElement* targets =
            BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELE_TARGETS))
        translator.HandleTargets(targets, parse.dictionary);
}

// GeneralRegressionModel@modelDF.
void ReadModelDF(GeneralRegressionParse& parse) {
    const std::string df = parse.AttributeText(parse.modelElement, Tags::XML_VAL_NAME_MODELDF);
    if (!df.empty())
        parse.model->SetDF(BaseTranslator::VerifyDouble(df, Tags::XML_VAL_NAME_MODELDF));
}

// PMML/TransformationDictionary and GeneralRegressionModel/
// LocalTransformations, read into one dictionary: the local fields may read
// the document's, and the predictors may name either.
void ReadAllTransformations(PMMLTranslator& translator, GeneralRegressionParse& parse) {
    std::unique_ptr<TransformationDictionary> transformations(
        translator.HandleModelTransformations(
            BaseTranslator::GetChildByTag(parse.root, Tags::XML_ELE_TRANSFORMATION),
            BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELE_LOCALTRANSFORMATIONS),
            parse.dictionary));
    if (!transformations)
        return;
    transformations->SetUpDerivedCaseRecord();
    parse.transformations = transformations.get();
    parse.model->SetTransformationScoreDictionary(transformations.release());
}

void ReadMiningSchema(GeneralRegressionParse& parse) {
    const DOMElement* miningSchema =
        BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELE_MININGSCHEMA);
    if (parse.version >= kMiningSchemaVersion && miningSchema == nullptr)
        ThrowReaderError(ReaderError::kMissingElement, Tags::XML_ELE_MININGSCHEMA,
                         Tags::XML_ELE_PMML);
    MiningSchemaReader(parse).Read(miningSchema);
}

// A linear regression that names no "(Constant)" need not list its
// parameters in predictor order (the PMML standard's own example puts its
// intercept first); its PPMatrix then says what each parameter multiplies.
void ChooseLinearDesign(const GeneralRegressionParse& parse) {
    if (parse.kind != ReaderKind::LinearRegression || !parse.constantName.empty())
        return;
    if (BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELE_PP_MATRIX) != nullptr)
        static_cast<LRModel*>(parse.model)->SetDesignFromPPMatrix(true);
}

// Before Setup, which sizes the families' dense tables.
void RefuseOversizedTables(const GeneralRegressionParse& parse) {
    if (parse.kind != ReaderKind::GeneralLinear && parse.kind != ReaderKind::BinaryLogistic &&
        parse.kind != ReaderKind::Multinomial && parse.kind != ReaderKind::GeneralizedMultinomial)
        return;
    const DOMElement* matrix =
        BaseTranslator::GetChildByTag(parse.modelElement, Tags::XML_ELE_PP_MATRIX);
    RefuseOversizedDesignTable(parse.model->GetParameterMap().size(),
                               parse.model->GetPredictorMap().size(), CountChildElements(matrix),
                               Tags::XML_ELE_PP_MATRIX);
}

void SetUpModel(const GeneralRegressionParse& parse) {
    if (!IsCoxKind(parse.kind) && parse.parameterNames.empty())
        ThrowReaderError(ReaderError::kNoParameters, Tags::XML_ELE_PARAM_LIST);
    ChooseLinearDesign(parse);
    RefuseOversizedTables(parse);
    if (!parse.model->Setup())
        ThrowReaderError(ReaderError::kSetupFailed);
}

} // namespace

GeneralRegressionTranslator::GeneralRegressionTranslator() : PMMLTranslator("") {}

GeneralRegressionTranslator::~GeneralRegressionTranslator() = default;

ScoreModel* GeneralRegressionTranslator::ParseFromTree(xercesc::DOMDocument* document,
                                                       const std::string& encoding) {
    Trace(1, "Entry:%s", kParseFromTree);
    CreateTranscoder(encoding);
    // A DOM left empty by a failed parse has no root to read.
    const DOMElement* root = document != nullptr ? document->getDocumentElement() : nullptr;
    if (root == nullptr)
        ThrowReaderError(ReaderError::kMissingElement, Tags::XML_ELE_PMML, kDocument);
    // The older vocabulary has a reader of its own, with its own transcoder.
    if (GeneralRegressionParse::HasTag(root, kKarstRootTag))
        return RegressionTranslator().ParseFromTree(document, "");

    GeneralRegressionParse parse(*GetTranscoder(), root);
    parse.translator = this;
    ReadVersion(parse);
    SetPMMLVersion(parse.version);
    parse.modelElement = GetChildByTagForced(root, Tags::XML_ELE_REGRESSMODEL);
    ReadTargetName(parse);
    CheckScorable(parse);
    SelectKind(parse);
    ScoringLog::GetInstance()->TraceText(2, "The Model Type is %d.", static_cast<int>(parse.kind));

    // Owned here until returned: any refusal below deletes it.
    std::unique_ptr<RegressionModel> model = MakeModel(parse);
    parse.model = model.get();
    ReadModelAttributes(parse);
    if (parse.kind == ReaderKind::Ordinal)
        ReadOrdinalLink(parse);
    ReadDataDictionary(*this, parse);
    ReadTargetReferenceCategory(parse);
    ReadCoxTimeAttributes(parse);
    ReadModelDF(parse);
    ReadAllTransformations(*this, parse);
    if (parse.kind == ReaderKind::Ordinal)
        ReadOrdinalOffset(parse);
    ReadMiningSchema(parse);
    ReadParameterList(parse);
    ReadFamilyExtensions(parse);
    ReadCoxBaselineHazard(parse);
    if (parse.kind == ReaderKind::GeneralizedLinear)
        ReadGeneralizedLinearAttributes(parse);
    if (parse.kind == ReaderKind::OrdinalGeneralized)
        ReadOrdinalGeneralizedAttributes(parse);
    RegisterParameters(parse);
    model->SetVersionInfo(new VersionInfo(parse.versionText));
    ReadPredictorLists(parse);
    SetUpModel(parse);
    ReadParamMatrix(parse);
    ApplyReferencePoints(parse);
    ReadPCovMatrix(parse);
    ReadPPMatrix(parse);
    CheckCoxComplete(parse);
    model->FinishSetup();

    Trace(1, "Exit:%s", kParseFromTree);
    return model.release();
}

} // namespace MCQuillon_931
