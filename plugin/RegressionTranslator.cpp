#include "plugin/RegressionTranslator.h"

#include "core_interface/dictionary/CategorySet.h"
#include "core_interface/errors/ScoringLog.h"
#include "core_interface/models/VersionInfo.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "core_interface/xml/PMMLTranslator.h"
#include "core_interface/xml/TableCells.h"
#include "families/CLRModel.h"
#include "families/LRModel.h"
#include "families/MLRModel.h"
#include "model/PCovMatrix.h"
#include "plugin/DenseTableLimit.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"
#include "plugin/ReaderError.h"

#include <memory>

namespace MCQuillon_931 {

namespace {

using xercesc::DOMElement;

constexpr const char* kParseFromTree = "MCQuillon_931::RegressionTranslator::ParseFromTree";

// The karst-ml names this reader reads.
namespace Karst {
constexpr const char* kVersion = "version";
constexpr const char* kModel = "model";
constexpr const char* kRegressionModel = "regression-model";
constexpr const char* kTargetVariableName = "target-variable-name";
constexpr const char* kModelType = "model-type";
constexpr const char* kModelDF = "model-df";
constexpr const char* kDictionary = "dictionary";
constexpr const char* kParameterList = "parameter-list";
constexpr const char* kParameter = "parameter";
constexpr const char* kName = "name";
constexpr const char* kFactorList = "factor-list";
constexpr const char* kCovariateList = "covariate-list";
constexpr const char* kPredictor = "predictor";
constexpr const char* kPTable = "p-table";
constexpr const char* kPCell = "p-cell";
constexpr const char* kTargetCategory = "target-category";
constexpr const char* kParameterName = "parameter-name";
constexpr const char* kBeta = "beta";
constexpr const char* kDF = "df";
constexpr const char* kPPMatrix = "pp-matrix";
constexpr const char* kPPCell = "pp-cell";
constexpr const char* kPredictorName = "predictor-name";
constexpr const char* kValue = "value";
constexpr const char* kPCovMatrix = "pcov-matrix";
constexpr const char* kPCovCell = "pcov-cell";
constexpr const char* kPCol = "p-col";
constexpr const char* kPRow = "p-row";
} // namespace Karst

constexpr const char* kConstant = "(Constant)";
constexpr const char* kParameterLabel = " ";

enum KarstModelType : int { MULTINOMIAL = 0, CONDITIONAL = 1, LINEAR = 2 };

struct KarstModelKind {
    const char* text;
    KarstModelType type;
};

constexpr KarstModelKind kModelKinds[] = {
    {"multinomial-logistic", MULTINOMIAL},
    {"conditional-logistic", CONDITIONAL},
    {"regression", LINEAR},
};

std::unique_ptr<RegressionModel> MakeModel(KarstModelType type) {
    switch (type) {
    case MULTINOMIAL:
        return std::make_unique<MLRModel>();
    case CONDITIONAL:
        return std::make_unique<CLRModel>();
    case LINEAR:
        break;
    }
    return std::make_unique<LRModel>();
}

// One document being read; the model is owned here until it is returned,
// so a refusal anywhere deletes it.
class KarstParse {
public:
    KarstParse(KarstTranslator& translator, const DOMElement* root)
        : translator_(translator), root_(root) {}

    std::unique_ptr<RegressionModel> Read();

private:
    std::string text(const DOMElement* element, const char* name) const {
        return translator_.GetTranscoder()->transcodeTo(
            BaseTranslator::GetAttribute(element, name));
    }
    std::string text(const TableCell& cell, const char* name) const {
        return translator_.GetTranscoder()->transcodeTo(cell.Attribute(name));
    }
    static void requireTag(const DOMElement* element, const char* tag, const char* parent,
                           long code = ReaderError::kUnexpectedValue) {
        requireTag(TableCell(element), tag, parent, code);
    }
    static void requireTag(const TableCell& cell, const char* tag, const char* parent,
                           long code = ReaderError::kUnexpectedValue) {
        if (!BaseTranslator::IsEqual(cell.TagName(), tag))
            ThrowReaderError(code, BaseTranslator::ToString(cell.TagName()), tag, parent);
    }
    ScoreDictVar* dictionaryVar(const std::string& name) const;

    KarstModelType readModelType() const;
    void readVersionAndDF();
    void readDictionaryAndTarget();
    void readParameters();
    void readPredictors(const char* listTag, ScoreModel::VarRole role);
    void requireScorable(const ScoreDictVar& var) const;
    void setUp();
    void readEstimates();
    std::string categoryOf(const TableCell& cell) const;
    void readPPMatrix();
    void readPPCell(const TableCell& cell);
    void readPCovMatrix();

    KarstTranslator& translator_;
    const DOMElement* root_;
    const DOMElement* modelElement_ = nullptr;
    KarstModelType type_ = MULTINOMIAL;
    std::unique_ptr<RegressionModel> model_;
};

ScoreDictVar* KarstParse::dictionaryVar(const std::string& name) const {
    ScoreDictVar* var = model_->GetDictionary()->GetVar(name);
    if (var == nullptr)
        ThrowReaderError(ReaderError::kUnknownDictionaryVariable, name, Karst::kDictionary);
    return var;
}

// regression-model@model-type.
KarstModelType KarstParse::readModelType() const {
    const XMLCh* value = BaseTranslator::GetAttribute(modelElement_, Karst::kModelType);
    for (const KarstModelKind& kind : kModelKinds) {
        if (value != nullptr && BaseTranslator::IsEqual(value, kind.text))
            return kind.type;
    }
    ThrowReaderError(ReaderError::kUnexpectedValue, BaseTranslator::ToString(value),
                     Karst::kModelType, Karst::kRegressionModel);
}

// karst-ml@version and regression-model@model-df.
void KarstParse::readVersionAndDF() {
    model_->SetVersionInfo(new VersionInfo(text(root_, Karst::kVersion)));
    const std::string df = text(modelElement_, Karst::kModelDF);
    if (!df.empty())
        model_->SetDF(BaseTranslator::VerifyDouble(df, Karst::kModelDF));
}

// karst-ml/dictionary and regression-model@target-variable-name. A
// logistic model of a target without categories would score every case
// as OK with no prediction, so it is refused naming the target.
void KarstParse::readDictionaryAndTarget() {
    const DOMElement* dictionary = BaseTranslator::GetChildByTagForced(root_, Karst::kDictionary);
    model_->SetScoreDictionary(translator_.ParseDictionary(dictionary));
    const ScoreDictVar* target = dictionaryVar(text(modelElement_, Karst::kTargetVariableName));
    model_->SetTargetVar(target);
    if (type_ != LINEAR && target->GetNumCategories() == 0)
        ThrowReaderError(ReaderError::kUnusableField, target->GetName());
}

// parameter-list/parameter@name; a "(Constant)" always goes last.
void KarstParse::readParameters() {
    const DOMElement* list =
        BaseTranslator::GetChildByTagForced(modelElement_, Karst::kParameterList);
    std::string constant;
    for (const DOMElement* child = BaseTranslator::GetFirstChildElt(list); child != nullptr;
         child = BaseTranslator::GetNextSiblingElt(child)) {
        requireTag(child, Karst::kParameter, Karst::kParameterList);
        const std::string name = text(child, Karst::kName);
        if (name == kConstant)
            constant = name;
        else
            model_->AddParameter(name, kParameterLabel);
    }
    if (!constant.empty())
        model_->AddParameter(constant, kParameterLabel);
}

// factor-list or covariate-list / predictor@name. A categorical predictor
// gets its category encoder, as in a PMML document: without one a string
// factor's case values have no code and every case would miss it.
void KarstParse::readPredictors(const char* listTag, ScoreModel::VarRole role) {
    const DOMElement* list = BaseTranslator::GetChildByTag(modelElement_, listTag);
    if (list == nullptr)
        return;
    for (const DOMElement* child = BaseTranslator::GetFirstChildElt(list); child != nullptr;
         child = BaseTranslator::GetNextSiblingElt(child)) {
        requireTag(child, Karst::kPredictor, listTag);
        const std::string name = text(child, Karst::kName);
        ScoreDictVar* var = dictionaryVar(name);
        requireScorable(*var);
        model_->AddPredictor(name);
        model_->SetVarRole(var, role);
        PMMLTranslator::SetupCatEncoder(var);
    }
}

// A linear regression multiplies each predictor's number by its estimate,
// so a text field (factor or covariate) would give every case a meaningless
// prediction, reported as scored.
void KarstParse::requireScorable(const ScoreDictVar& var) const {
    if (type_ == LINEAR && var.GetType() == ScoreDictVar::VAR_STRING)
        ThrowReaderError(ReaderError::kFamilyCannotScore, text(modelElement_, Karst::kModelType),
                         var.GetName(),
                         "its values are text, and a linear regression takes the number of each "
                         "predictor");
}

// A model whose set-up fails has no tables to fill. The multinomial family
// sizes its numeric PP matrix there, by parameters and predictors: bounded
// first by the cells the document gives.
void KarstParse::setUp() {
    if (type_ == MULTINOMIAL) {
        const DOMElement* matrix = BaseTranslator::GetChildByTag(modelElement_, Karst::kPPMatrix);
        RefuseOversizedDesignTable(model_->GetParameterMap().size(),
                                   model_->GetPredictorMap().size(), CountChildElements(matrix),
                                   Karst::kPPMatrix);
    }
    if (!model_->Setup())
        ThrowReaderError(ReaderError::kSetupFailed);
}

// A numeric target's categories are compared in one spelling ("1.0" and "1"
// are the same category); a linear regression keeps one row of estimates.
std::string KarstParse::categoryOf(const TableCell& cell) const {
    if (type_ == LINEAR)
        return model_->GetDummyCategoryName();
    const std::string category = text(cell, Karst::kTargetCategory);
    const ScoreDictVar* target = model_->GetTargetVar();
    if (target != nullptr && target->GetType() == ScoreDictVar::VAR_NUMERIC)
        return NumericValue(category).GetString();
    return category;
}

// p-table/p-cell: target-category, parameter-name, beta, df.
void KarstParse::readEstimates() {
    const DOMElement* table = BaseTranslator::GetChildByTagForced(modelElement_, Karst::kPTable);
    for (const TableCell child : TableCells::Of(table)) {
        requireTag(child, Karst::kPCell, Karst::kPTable);
        const double beta = BaseTranslator::VerifyDouble(text(child, Karst::kBeta), Karst::kBeta);
        const std::string df = text(child, Karst::kDF);
        const int degrees = df.empty() ? 0 : BaseTranslator::VerifyInt(df, Karst::kDF);
        model_->GetParamTable()->SetCell(categoryOf(child), text(child, Karst::kParameterName),
                                         ParamTableCell(beta, degrees));
    }
}

// pp-matrix/pp-cell: parameter-name, predictor-name, value.
void KarstParse::readPPMatrix() {
    const DOMElement* matrix = BaseTranslator::GetChildByTag(modelElement_, Karst::kPPMatrix);
    if (matrix == nullptr)
        return;
    for (const TableCell child : TableCells::Of(matrix)) {
        requireTag(child, Karst::kPPCell, Karst::kPPMatrix);
        readPPCell(child);
    }
}

void KarstParse::readPPCell(const TableCell& cell) {
    const std::string parameter = text(cell, Karst::kParameterName);
    const std::string predictor = text(cell, Karst::kPredictorName);
    const std::string value = text(cell, Karst::kValue);
    ScoreDictVar* var = model_->GetDictionary()->GetVar(predictor);
    int code = -1;
    if (var != nullptr && !var->UsesDeclaredCategories() && !value.empty()) {
        if (ScoreValue* category = BaseTranslator::CarefullyMakeVarValue(var, value)) {
            var->AddCategory(category, value);
            if (CategoryEncoder* encoder = var->GetCategoryEncoder())
                code = encoder->AddCategory(value);
        }
        const CategorySet* categories = var->GetCategorySet();
        if (categories != nullptr && categories->GetState() == CategorySet::STATE_EMPTY)
            ThrowReaderError(ReaderError::kUnusableField, predictor);
    }
    std::unique_ptr<ScoreValue> cellValue;
    double number = 0.0;
    switch (var == nullptr ? ScoreModel::ROLE_NONE : model_->GetVarRole(var)) {
    case ScoreModel::ROLE_FACTOR:
        if (var->GetType() == ScoreDictVar::VAR_STRING) {
            cellValue = std::make_unique<StringValue>(value);
            number = code;
        } else {
            number = BaseTranslator::VerifyDouble(value, Karst::kValue);
            cellValue = std::make_unique<NumericValue>(number);
        }
        break;
    case ScoreModel::ROLE_COVARIATE:
        number = BaseTranslator::VerifyDouble(value, Karst::kValue);
        cellValue = std::make_unique<NumericValue>(number);
        break;
    default:
        ThrowReaderError(ReaderError::kPredictorWithoutRole, predictor);
    }
    model_->GetPPCMatrix()->SetCell(parameter, predictor, cellValue.release());
    std::vector<std::vector<double>>& numeric = model_->GetNumericPPMatrix();
    const int row = model_->GetParameterIndex(parameter);
    const int column = model_->GetPredictorIndex(predictor);
    if (row >= 0 && column >= 0 && static_cast<std::size_t>(row) < numeric.size() &&
        static_cast<std::size_t>(column) < numeric[row].size())
        numeric[row][column] = number;
}

// pcov-matrix/pcov-cell: p-col, p-row, value; read for linear regressions
// only, into both halves of the symmetric table.
void KarstParse::readPCovMatrix() {
    const DOMElement* matrix =
        type_ == LINEAR ? BaseTranslator::GetChildByTag(modelElement_, Karst::kPCovMatrix)
                        : nullptr;
    if (matrix == nullptr)
        return;
    PCovMatrix* covariance = model_->CreatePCovMatrix();
    const TableCells cells = TableCells::Of(matrix);
    RefuseOversizedCovariance(*covariance, cells.size(), Karst::kPCovMatrix);
    for (const TableCell child : cells) {
        requireTag(child, Karst::kPCovCell, Karst::kPCovMatrix, ReaderError::kUnexpectedCovCell);
        const std::string column = text(child, Karst::kPCol);
        const std::string row = text(child, Karst::kPRow);
        const double value =
            BaseTranslator::VerifyDouble(text(child, Karst::kValue), Karst::kValue);
        covariance->SetCell(column, row, value);
        covariance->SetCell(row, column, value);
    }
}

std::unique_ptr<RegressionModel> KarstParse::Read() {
    const DOMElement* model = BaseTranslator::GetChildByTagForced(root_, Karst::kModel);
    modelElement_ = BaseTranslator::GetChildByTagForced(model, Karst::kRegressionModel);
    type_ = readModelType();
    ScoringLog::GetInstance()->TraceText(2, "The Model Type is %d.", static_cast<int>(type_));
    model_ = MakeModel(type_);
    readVersionAndDF();
    readDictionaryAndTarget();
    readParameters();
    readPredictors(Karst::kFactorList, ScoreModel::ROLE_FACTOR);
    readPredictors(Karst::kCovariateList, ScoreModel::ROLE_COVARIATE);
    setUp();
    readEstimates();
    readPPMatrix();
    readPCovMatrix();
    model_->FinishSetup();
    return std::move(model_);
}

} // namespace

RegressionTranslator::RegressionTranslator() = default;

RegressionTranslator::~RegressionTranslator() = default;

ScoreModel* RegressionTranslator::ParseFromTree(xercesc::DOMDocument* document,
                                                const std::string& encoding) {
    ScoringLog::GetInstance()->TraceText(1, "Enter:%s", kParseFromTree);
    CreateTranscoder(encoding);
    const DOMElement* root = document != nullptr ? document->getDocumentElement() : nullptr;
    if (root == nullptr)
        ThrowReaderError(ReaderError::kMissingElement, "karst-ml", "the document");
    std::unique_ptr<RegressionModel> model = KarstParse(*this, root).Read();
    ScoringLog::GetInstance()->TraceText(1, "Exit:%s", kParseFromTree);
    return model.release();
}

} // namespace MCQuillon_931
