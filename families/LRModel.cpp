#include "families/LRModel.h"
#include "families/ResultSoundness.h"

#include "core_interface/values/NumericValue.h"
#include "families/LRResult.h"
#include "families/LinearRowPlan.h"
#include "families/LinearUncertainty.h"
#include "families/TwoSidedT05.h"
#include "model/PCovMatrix.h"
#include "model/PackedCovariance.h"

#include <algorithm>
#include <cmath>

namespace MCQuillon_931 {

namespace {

const std::string kDummyCategory = "LRdummy";

ScoreResult* makeLRResult(const ScoreDictVar* target) {
    return new LRResult(target);
}

constexpr CaseSteps kLinearRegressionSteps = [] {
    CaseSteps steps;
    steps.guard = GuardVariant::SILENT;
    steps.resultType = ScoreResult::RT_LR;
    steps.makeResult = &makeLRResult;
    steps.read = ReadVariant::BY_VARIABLE;
    steps.numbers = NumberVariant::AT_USE;
    steps.substitution = SubstitutionVariant::STATS_WITH_FALLBACK;
    steps.substitutionRole = RoleQuery::BY_NAME;
    steps.missingPrediction = MissingPrediction::NUMERIC;
    steps.missingPredictionAlwaysNew = true;
    return steps;
}();

} // namespace

LRModel::LRModel() : rowPlan_(std::make_unique<LinearRowPlan>(*this)) {}

LRModel::~LRModel() = default;

ScoreModel::ModelType LRModel::GetModelType() const {
    return MT_LR;
}

const std::string& LRModel::GetDummyCategoryName() const {
    return kDummyCategory;
}

double LRModel::t05() {
    if (!(df_ == quantileDf_)) {
        quantile_ = TwoSidedT05(df_);
        quantileDf_ = df_;
    }
    return quantile_;
}

bool LRModel::SetUpFamily() {
    AddCategory(kDummyCategory, 0);
    const bool resolved = ResolvePredictorVariables();
    CreateTables();
    return resolved;
}

void LRModel::FinishFamilySetup() {
    // Flat copies wide enough for both designs: P parameters, or Q
    // coefficients and the intercept at index Q; 0.0 where the model has
    // no parameter.
    const int q = static_cast<int>(predictorVars_.size());
    const int dimension = std::max(static_cast<int>(parameterMap_.size()), q + 1);
    betas_.assign(dimension, 0.0);
    std::copy_n(estimates_.begin(), std::min<std::size_t>(estimates_.size(), dimension),
                betas_.begin());
    // No covariance cells, no matrix: every variance is 0, and a document
    // with many parameters but no PCovMatrix claims no memory for one.
    const PCovMatrix* pcov = GetPCovMatrix();
    const bool hasCells = pcov != nullptr && pcov->HasCells();
    covariance_.Assign(hasCells ? pcov : nullptr,
                       hasCells ? static_cast<std::size_t>(dimension) : 0);
    dimension_ = dimension;
    // The intercept's factor 1 sits at index q.
    x_.assign(q + 1, 0.0);
    x_[q] = 1.0;
    nonzero_.clear();
    nonzero_.reserve(dimension);
}

bool LRModel::fitsWorkAreas() const {
    const int q = static_cast<int>(predictorVars_.size());
    const int p = static_cast<int>(parameterMap_.size());
    return dimension_ >= std::max(p, q + 1) && static_cast<int>(x_.size()) == q + 1 &&
           static_cast<int>(designVector_.size()) >= p;
}

double LRModel::predictByPredictor(double& variance) {
    const int q = static_cast<int>(predictorVars_.size());
    const double* betas = betas_.data();
    double* x = x_.data();
    double prediction = betas[q];
    bool noZero = true;
    for (int i = 0; i < q; ++i) {
        x[i] = RoleOf(i) == ROLE_FACTOR ? NumberOf(caseValues_[i], predictorVars_[i])
                                        : caseNumbers_[i];
        noZero &= x[i] != 0.0;
        if (x[i] != 0.0 && betas[i] != 0.0) {
            prediction += betas[i] * x[i];
        }
    }
    if (predictionOnly_) {
        return prediction;
    }
    if (covariance_.Dimension() == 0) {
        variance = 0.0;
        return prediction;
    }
    // x has the intercept's 1 at q; the common row has no zero at all.
    if (noZero && covariance_.Dimension() == static_cast<std::size_t>(q) + 1) {
        variance = covariance_.WholeForm(x);
    } else {
        NonzeroPositions(x, static_cast<std::size_t>(q) + 1, nonzero_);
        variance = covariance_.QuadraticForm(x, nonzero_);
    }
    if (!std::isfinite(variance)) {
        variance = testedVarianceByPredictor(q);
    }
    return prediction;
}

// Term by term, skipping every term whose covariance or predictor factor is
// exactly 0, so that an infinite value, or a product that overflows, meets
// no 0 * inf. When the symmetric-half sum is finite no term was infinite
// and every skipped term is a zero; it runs first because it is faster.
double LRModel::testedVarianceByPredictor(int q) const {
    const double* x = x_.data();
    const auto intercept = static_cast<std::size_t>(q);
    double v = covariance_.At(intercept, intercept);
    for (std::size_t j = 0; j < intercept; ++j) {
        const double cell = covariance_.At(intercept, j);
        if (cell != 0.0 && x[j] != 0.0) {
            v += 2.0 * cell * x[j];
        }
    }
    for (std::size_t i = 0; i < intercept; ++i) {
        if (x[i] == 0.0) {
            continue;
        }
        for (std::size_t j = 0; j < intercept; ++j) {
            const double cell = covariance_.At(i, j);
            if (cell != 0.0 && x[j] != 0.0) {
                v += cell * x[i] * x[j];
            }
        }
    }
    return v;
}

double LRModel::predictByPPMatrix(double& variance) {
    const int p = static_cast<int>(parameterMap_.size());
    double* design = designVector_.data();
    double prediction = 0.0;
    for (int i = 0; i < p; ++i) {
        const double b = betas_[i];
        design[i] = b == 0.0 ? 0.0 : DesignValueFromCells(i);
        if (design[i] != 0.0) {
            prediction += b * design[i];
        }
    }
    if (predictionOnly_ || covariance_.Dimension() == 0) {
        variance = 0.0;
        return prediction;
    }
    NonzeroPositions(design, static_cast<std::size_t>(p), nonzero_);
    variance = covariance_.QuadraticForm(design, nonzero_);
    if (!std::isfinite(variance)) {
        variance = testedVarianceByPPMatrix(p);
    }
    return prediction;
}

// Term by term, skipping the terms whose covariance or design value is 0.
double LRModel::testedVarianceByPPMatrix(int p) const {
    const double* design = designVector_.data();
    const auto count = static_cast<std::size_t>(p);
    double v = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        if (design[i] == 0.0) {
            continue;
        }
        for (std::size_t j = 0; j < count; ++j) {
            const double cell = covariance_.At(i, j);
            if (cell != 0.0 && design[j] != 0.0) {
                v += cell * design[i] * design[j];
            }
        }
    }
    return v;
}

void LRModel::writeInterval(LRResult& result, double prediction, double stdErr) {
    double lower = 0.0;
    double upper = 0.0;
    IntervalOf(prediction, stdErr, t05(), lower, upper);
    result.SetCIBottom(lower);
    result.SetCITop(upper);
}

MCScore::MCStatus LRModel::GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                                    bool derivedInRecord) {
    // A model scored before FinishSetup(), or whose registries grew since,
    // gets its work areas now.
    if (!fitsWorkAreas()) {
        FinishFamilySetup();
        designVector_.resize(std::max(designVector_.size(), parameterMap_.size()), 0.0);
    }
    CaseState state;
    MCScore::MCStatus status =
        BeginCase(record, result, derivedInRecord, kLinearRegressionSteps, state);
    if (!status.IsOK()) {
        return status;
    }
    double variance = 0.0;
    const double prediction =
        designFromPPMatrix_ ? predictByPPMatrix(variance) : predictByPredictor(variance);
    WriteNumericPrediction(result, state.resultMade, prediction);
    if (!predictionOnly_) {
        auto& linear = static_cast<LRResult&>(*result);
        const double stdErr = StandardErrorOf(variance);
        linear.SetStdDev(stdErr);
        writeInterval(linear, prediction, stdErr);
    }
    return SoundScoreStatus(status, result, predictionOnly_);
}

void LRModel::Display(std::ostream& out) const {
    out << "Begin display of LRModel" << std::endl;
    RegressionModel::Display(out);
    out << "End display of LRModel" << std::endl;
}

} // namespace MCQuillon_931
