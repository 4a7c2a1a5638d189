#include "families/GLRModel.h"
#include "families/ResultSoundness.h"

#include "core_interface/records/ScoreCaseRecord.h"
#include "core_interface/values/NumericValue.h"
#include "core_interface/values/StringValue.h"
#include "families/LRResult.h"
#include "families/TwoSidedT05.h"
#include "model/PCovMatrix.h"
#include "model/PackedCovariance.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace MCQuillon_931 {

namespace {

const std::string kDummyCategory = "GLRdummy";
const std::string kLinearSVM = "linearSVM";

ScoreResult* makeLRResult(const ScoreDictVar* target) {
    return new LRResult(target);
}

constexpr CaseSteps kGeneralLinearSteps = [] {
    CaseSteps steps;
    steps.guard = GuardVariant::LOGGED;
    steps.resultType = ScoreResult::RT_LR;
    steps.makeResult = &makeLRResult;
    // Derived predictors are computed by their transformation while reading.
    steps.deriveRecord = false;
    steps.read = ReadVariant::BY_POSITION;
    steps.numbers = NumberVariant::AT_READING;
    steps.substitution = SubstitutionVariant::SET_UP;
    steps.missingPrediction = MissingPrediction::NUMERIC;
    return steps;
}();

// Factor levels and zero are compared with the core's tolerance, and a
// covariate's exponent is rounded up to a whole number of factors.
constexpr DesignRule kGeneralLinearDesign{true, true};

} // namespace

GLRModel::GLRModel()
    : sigma_(NumericValue::GetSysmisValue()), percentile_(NumericValue::GetSysmisValue()) {}

GLRModel::~GLRModel() = default;

ScoreModel::ModelType GLRModel::GetModelType() const {
    return MT_GLR;
}

const std::string& GLRModel::GetDummyCategoryName() const {
    return kDummyCategory;
}

double GLRModel::t05(double df) {
    return TwoSidedT05(df);
}

bool GLRModel::SetUpFamily() {
    AddCategory(kDummyCategory, 0);
    if (!ResolvePredictorVariables()) {
        return false;
    }
    CreateTables();
    // The reader makes the covariance matrix only for a document that has
    // a PCovMatrix: without one the standard error is 0.
    pcovMatrix_.reset();
    numParameters_ = static_cast<int>(parameterMap_.size());
    numPredictors_ = static_cast<int>(predictorMap_.size());
    numericPPMatrix_.assign(numParameters_,
                            std::vector<double>(numPredictors_, NumericValue::GetSysmisValue()));
    return true;
}

void GLRModel::FinishFamilySetup() {
    // Reserved once: the per-case list never allocates.
    inCase_.clear();
    inCase_.reserve(numParameters_);
    const PCovMatrix* pcov = GetPCovMatrix();
    covariance_.Assign(pcov, pcov == nullptr ? 0 : static_cast<std::size_t>(numParameters_));
}

bool GLRModel::fitsWorkAreas() const {
    const std::size_t p = parameterMap_.size();
    const bool covarianceFits = covariance_.Dimension() == (GetPCovMatrix() == nullptr ? 0 : p);
    return estimates_.size() == p && designVector_.size() == p && predictorLists_.size() == p &&
           predictorValues_.size() == predictorVars_.size() && inCase_.capacity() >= p &&
           covarianceFits;
}

bool GLRModel::isLinearSVM() const {
    return algorithmName_ == kLinearSVM;
}

double GLRModel::predict() {
    inCase_.clear();
    double prediction = 0.0;
    for (int p = 0; p < numParameters_; ++p) {
        const double beta = estimates_[p];
        if (beta == 0.0) {
            continue;
        }
        const double x = DesignValueFromLists(p, kGeneralLinearDesign);
        if (x != 0.0) {
            designVector_[p] = x;
            inCase_.push_back(p);
            prediction += beta * x;
        }
    }
    return prediction;
}

// Only the parameters with a design value enter. When the symmetric-half
// sum is not finite, it is recomputed term by term in index order,
// skipping the terms whose covariance is exactly 0, so that an infinite
// design value meets no 0 * inf.
double GLRModel::variance() const {
    const double v = covariance_.QuadraticForm(designVector_.data(), inCase_);
    return std::isfinite(v) ? v : testedVariance();
}

double GLRModel::testedVariance() const {
    const double* x = designVector_.data();
    double v = 0.0;
    for (int p : inCase_) {
        for (int q : inCase_) {
            const double cell =
                covariance_.At(static_cast<std::size_t>(p), static_cast<std::size_t>(q));
            if (cell != 0.0) {
                v += cell * x[p] * x[q];
            }
        }
    }
    return v;
}

double GLRModel::standardError() const {
    const bool hasSigma = !NumericValue::IsSystemMissingValue(sigma_);
    if (hasSigma && isLinearSVM()) {
        return sigma_;
    }
    // Without a covariance matrix there is no variance to compute, whether
    // or not a sigma was stored for another algorithm.
    if (covariance_.Dimension() == 0) {
        return 0.0;
    }
    const double v = variance();
    // A variance that is not a number stays not a number.
    return std::isnan(v) ? v : std::sqrt(std::max(0.0, v));
}

double GLRModel::t05OfDf() {
    // The quantile of the last degrees of freedom, kept: df_ rarely changes.
    if (!(t05Df_ == df_)) {
        t05Df_ = df_;
        t05_ = t05(df_);
    }
    return t05_;
}

std::pair<double, double> GLRModel::writeInterval(LRResult& result, double prediction,
                                                  double stdErr) {
    double bottom = NumericValue::GetSysmisValue();
    double top = NumericValue::GetSysmisValue();
    if (!NumericValue::IsSystemMissingValue(percentile_) && isLinearSVM()) {
        bottom = prediction - percentile_;
        top = prediction + percentile_;
    } else if (!NumericValue::IsSystemMissingValue(df_)) {
        const double t = t05OfDf();
        if (!NumericValue::IsSystemMissingValue(t)) {
            bottom = prediction - t * stdErr;
            top = prediction + t * stdErr;
        }
    }
    result.SetCIBottom(bottom);
    result.SetCITop(top);
    return {bottom, top};
}

MCScore::MCStatus GLRModel::GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                                     bool derivedInRecord) {
    // A model scored before FinishSetup(), or whose registries grew since,
    // gets its work areas now.
    if (!fitsWorkAreas()) {
        FinishSetup();
    }
    if (readPlainCase(record, result, derivedInRecord)) {
        std::fill(designVector_.begin(), designVector_.end(), 0.0);
        const double prediction =
            currentPlan().Predict(predictorValues_.data(), designVector_.data(), inCase_);
        return finishCase(*result, false, MCScore::MCStatus(), prediction);
    }
    return scoreBySteps(record, result, derivedInRecord);
}

MCScore::MCStatus GLRModel::scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                         bool derivedInRecord) {
    CaseState state;
    MCScore::MCStatus status =
        BeginCase(record, result, derivedInRecord, kGeneralLinearSteps, state);
    if (!status.IsOK()) {
        return status;
    }
    return finishCase(*result, state.resultMade, status, predict());
}

MCScore::MCStatus GLRModel::finishCase(ScoreResult& result, bool made, MCScore::MCStatus status,
                                       double prediction) {
    WriteNumericPrediction(&result, made, prediction);
    // SoundScoreStatus's test of an LRResult, on the numbers just written
    // into it.
    bool sound = IsSoundNumber(prediction);
    if (!predictionOnly_) {
        auto& linear = static_cast<LRResult&>(result);
        const double stdErr = standardError();
        linear.SetStdDev(stdErr);
        const auto [bottom, top] = writeInterval(linear, prediction, stdErr);
        sound = sound && std::isfinite(stdErr) && std::isfinite(bottom) && std::isfinite(top);
    }
    if (!status.IsOK() || sound) {
        return status;
    }
    return MCScore::MCStatus(kNonFiniteResultStatus, false);
}

// What the general steps would read and accept for such a case, in the
// same order: a plain number as it is, then the numbers and factor texts
// that their fields take as present.
bool GLRModel::readPlainCase(const ScoreCaseRecord* record, ScoreResult* result,
                             bool derivedInRecord) {
    if (record == nullptr || result == nullptr ||
        result->GetScoreResultType() != kGeneralLinearSteps.resultType) {
        return false;
    }
    BindOnFirstCase(record, derivedInRecord);
    const std::size_t count = predictorVars_.size();
    if (!record->IsIndexed() || casePositions_.size() < count || caseValues_.size() != count ||
        caseNumbers_.size() != count || predictorValues_.size() != count) {
        return false;
    }
    // Taken once: the stores below could otherwise make the compiler load
    // every vector's buffer again on each round.
    const std::vector<ScoreValue*>& entries = record->GetValues();
    ScoreValue* const* entry = entries.data();
    const std::size_t entryCount = entries.size();
    const ScoreDictVar* const* vars = predictorVars_.data();
    const int* positions = casePositions_.data();
    ScoreValue** values = caseValues_.data();
    double* numbers = caseNumbers_.data();
    double* readNumbers = predictorValues_.data();
    const bool validate = validationCheck_;
    for (std::size_t k = 0; k < count; ++k) {
        const ScoreDictVar* var = vars[k];
        ScoreValue* value = PlainEntryOf(var, positions[k], entry, entryCount, derivedInRecord);
        if (value == nullptr) {
            return false;
        }
        double x = 0.0;
        if (PlainNumberOf(*var, value, validate, x)) {
            numbers[k] = x;
        } else if (!presentNumberOf(static_cast<int>(k), *var, value, x)) {
            return false;
        }
        values[k] = value;
        readNumbers[k] = x;
    }
    return true;
}

// The number step 6 takes from a value of a field that is not plain: a
// number as it is, a factor's text as its code. A level that its encoder
// does not know is missing, and a value that its field declares missing or
// refuses goes through the missing-value policy or the invalid-value
// treatment: those are left to the general steps.
bool GLRModel::presentNumberOf(int k, const ScoreDictVar& var, const ScoreValue* value,
                               double& x) const {
    const NumericValue* number = NumericValue::AsNumber(value);
    const StringValue* text = StringValue::Cast(value);
    const CategoryEncoder* encoder = var.GetCategoryEncoder();
    if (number != nullptr) {
        x = number->GetDoubleValue();
    } else if (text != nullptr && encoder != nullptr && RoleOf(k) == ROLE_FACTOR) {
        const int index = encoder->GetIndex(text->GetStringRef());
        if (index == -1) {
            return false;
        }
        x = index;
    } else {
        return false;
    }
    return !validationCheck_ || (!var.IsMissingValue(value) && var.IsValidValue(value));
}

const GLRDesignPlan& GLRModel::currentPlan() {
    if (PlanIsCurrent(planStamp_)) {
        return plan_;
    }
    plan_.Clear();
    for (int p = 0; p < numParameters_; ++p) {
        if (estimates_[p] == 0.0) {
            continue;
        }
        plan_.AddParameter(p, estimates_[p]);
        if (static_cast<std::size_t>(p) + 1 >= designTermStart_.size()) {
            continue;
        }
        for (std::size_t t = designTermStart_[p]; t < designTermStart_[p + 1]; ++t) {
            const DesignTerm& term = designTerms_[t];
            if (term.factor) {
                plan_.AddFactorTerm(term.predictor, term.level);
            } else {
                plan_.AddCovariateTerm(term.predictor, term.level);
            }
        }
    }
    return plan_;
}

void GLRModel::Display(std::ostream& out) const {
    out << "Begin display of GLRModel" << std::endl;
    RegressionModel::Display(out);
    out << "End display of GLRModel" << std::endl;
}

} // namespace MCQuillon_931
