#include "families/MLRModel.h"
#include "families/ResultSoundness.h"

#include "core_interface/records/ScoreStatusCodes.h"
#include "core_interface/values/NumericValue.h"
#include "families/CategoryPrediction.h"
#include "families/MLRResult.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"
#include "model/PlainCase.h"

#include <algorithm>
#include <cmath>

namespace MCQuillon_931 {

namespace {

ScoreResult* makeMLRResult(const ScoreDictVar* target) {
    return new MLRResult(target);
}

constexpr CaseSteps kMultinomialSteps = [] {
    CaseSteps steps;
    steps.guard = GuardVariant::LOGGED;
    steps.resultType = ScoreResult::RT_MLR;
    steps.makeResult = &makeMLRResult;
    steps.read = ReadVariant::BY_POSITION_THEN_DERIVED;
    steps.numbers = NumberVariant::AT_READING;
    steps.substitution = SubstitutionVariant::SET_UP;
    steps.missingPrediction = MissingPrediction::BY_TARGET_KIND;
    steps.statusDatum = true;
    return steps;
}();

// Factor levels and the zero test compare exactly; powers are pow(v, J).
constexpr DesignRule kMultinomialDesign{};

} // namespace

MLRModel::MLRModel() = default;

MLRModel::~MLRModel() = default;

ScoreModel::ModelType MLRModel::GetModelType() const {
    return MT_MLR;
}

bool MLRModel::SetOffsetValue(double offset) {
    if (offsetKind_ != OFFSET_NONE) {
        return false;
    }
    offsetValue_ = offset;
    offsetKind_ = OFFSET_VALUE;
    return true;
}

bool MLRModel::SetOffsetVar(const ScoreDictVar* offsetVar) {
    // A null variable would make every case miss its offset.
    if (offsetKind_ != OFFSET_NONE || offsetVar == nullptr) {
        return false;
    }
    offsetVar_ = offsetVar;
    offsetKind_ = OFFSET_VARIABLE;
    return true;
}

bool MLRModel::SetContrastMatrix(const std::string& factor,
                                 const std::vector<std::vector<double>>& matrix,
                                 const std::vector<double>& levels) {
    const int index = GetPredictorIndex(factor);
    if (index < 0) {
        return false;
    }
    contrasts_.Set(index, matrix, levels);
    return true;
}

bool MLRModel::SetUpFamily() {
    // The target's categories in stored order; a repeated text keeps the
    // index it got first.
    const CategorySet* categories = target_ == nullptr ? nullptr : target_->GetCategorySet();
    if (categories != nullptr) {
        int index = 0;
        for (const CategoryEntry& entry : categories->GetCategories()) {
            if (AddCategory(entry.GetString(), index)) {
                ++index;
            }
        }
    }
    const bool resolved = ResolvePredictorVariables();
    // The offset variable is read like one more predictor.
    offsetPosition_ = static_cast<int>(predictorVars_.size());
    if (offsetKind_ == OFFSET_VARIABLE) {
        predictorVars_.push_back(offsetVar_);
        predictorRoles_.push_back(GetVarRole(offsetVar_));
    }
    paramTable_ = std::make_unique<ParamTable>(this);
    ppcMatrix_ = std::make_unique<PPCMatrix>(this);
    numericPPMatrix_.assign(
        parameterMap_.size(),
        std::vector<double>(predictorVars_.size(), NumericValue::GetSysmisValue()));
    linearPredictors_.assign(categoryMap_.size(), 0.0);
    probabilities_.assign(categoryMap_.size(), 0.0);
    overflowLimit_ = kOverflowLimit;
    return resolved;
}

void MLRModel::FinishFamilySetup() {
    const std::size_t k = categoryMap_.size();
    const std::size_t p = parameterMap_.size();
    betas_.assign(k * p, 0.0);
    parameterUsed_.assign(p, false);
    for (std::size_t c = 0; c < k && c < estimatesByCategory_.size(); ++c) {
        const std::vector<double>& row = estimatesByCategory_[c];
        for (std::size_t j = 0; j < p && j < row.size(); ++j) {
            betas_[c * p + j] = row[j];
            if (row[j] != 0.0) {
                parameterUsed_[j] = true;
            }
        }
    }
    nonzeroBetas_.clear();
    betaStart_.assign(1, 0);
    for (std::size_t c = 0; c < k; ++c) {
        for (std::size_t j = 0; j < p; ++j) {
            if (betas_[c * p + j] != 0.0) {
                nonzeroBetas_.push_back({j, betas_[c * p + j]});
            }
        }
        betaStart_.push_back(nonzeroBetas_.size());
    }
    usedParameters_.clear();
    for (std::size_t j = 0; j < p; ++j) {
        if (parameterUsed_[j]) {
            usedParameters_.push_back(j);
        }
    }
    linearPredictors_.assign(k, 0.0);
    probabilities_.assign(k, 0.0);
}

bool MLRModel::fitsWorkAreas() const {
    const std::size_t k = categoryMap_.size();
    const std::size_t p = parameterMap_.size();
    return betas_.size() == k * p && parameterUsed_.size() == p && linearPredictors_.size() == k &&
           probabilities_.size() == k && betaStart_.size() == k + 1;
}

// x_j is the same for every category, so it is formed once per parameter
// that any category weighs; each category then adds its betas that are not
// 0, in parameter order. The design of a parameter no category weighs is 0.
bool MLRModel::computeLinearPredictors() {
    double* design = designVector_.data();
    for (std::size_t j = 0; j < parameterUsed_.size(); ++j) {
        if (!parameterUsed_[j]) {
            design[j] = 0.0;
        }
    }
    for (const std::size_t j : usedParameters_) {
        if (contrasts_.Empty() || j >= predictorLists_.size()) {
            design[j] = DesignValueFromLists(static_cast<int>(j), kMultinomialDesign);
        } else if (!contrasts_.DesignValue(predictorLists_[j], numericPPMatrix_[j],
                                           predictorValues_, predictorRoles_, design[j])) {
            return false;
        }
    }
    sumLinearPredictors();
    return true;
}

void MLRModel::sumLinearPredictors() {
    const double offset = offsetKind_ == OFFSET_NONE ? 0.0 : offsetValue_;
    const double* design = designVector_.data();
    const WeightedParameter* betas = nonzeroBetas_.data();
    for (std::size_t c = 0; c < linearPredictors_.size(); ++c) {
        double lin = offset;
        for (std::size_t b = betaStart_[c]; b < betaStart_[c + 1]; ++b) {
            lin += design[betas[b].parameter] * betas[b].beta;
        }
        linearPredictors_[c] = lin;
    }
}

int MLRModel::predictedIndex() const {
    int best = 0;
    for (std::size_t c = 1; c < linearPredictors_.size(); ++c) {
        if (linearPredictors_[c] > linearPredictors_[best]) {
            best = static_cast<int>(c);
        }
    }
    return best;
}

void MLRModel::computeProbabilities() {
    const std::size_t k = linearPredictors_.size();
    if (k == 0) {
        return;
    }
    double largest = linearPredictors_[0];
    for (double lin : linearPredictors_) {
        largest = std::max(largest, lin);
    }
    // Shifting by the largest value keeps exp() from overflowing; below it
    // the plain exponentials are used.
    double shift = largest > overflowLimit_ ? largest : 0.0;
    double sum = exponentials(shift);
    // When every category lies below -L all exponentials are 0 and the
    // quotients would be 0/0; when several lie just below L their sum
    // overflows and every quotient would be 0. Shifted by the largest they
    // are the same quotients, and the largest category gets exp(0).
    if ((sum == 0.0 || std::isinf(sum)) && std::isfinite(largest)) {
        shift = largest;
        sum = exponentials(shift);
    }
    for (double& probability : probabilities_) {
        probability /= sum;
    }
}

double MLRModel::exponentials(double shift) {
    double sum = 0.0;
    for (std::size_t c = 0; c < linearPredictors_.size(); ++c) {
        const double lin = linearPredictors_[c] - shift;
        probabilities_[c] = lin < -overflowLimit_ ? 0.0 : std::exp(lin);
        sum += probabilities_[c];
    }
    return sum;
}

MCScore::MCStatus MLRModel::GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                                     bool derivedInRecord) {
    // A model scored before FinishSetup(), or whose registries grew since,
    // gets its work areas now.
    if (!fitsWorkAreas()) {
        FinishFamilySetup();
        // The plan is made again from the new work areas.
        planStamp_ = PlanStamp{};
    }
    if (BeginPlainCase(record, result, derivedInRecord, kMultinomialSteps) && planCovers(*result)) {
        return scorePlainCase(static_cast<MLRResult&>(*result));
    }
    return scoreBySteps(record, result, derivedInRecord);
}

bool MLRModel::planCovers(const ScoreResult& result) {
    if (!PlanIsCurrent(planStamp_)) {
        layout_.Compile(categoryMap_);
        compilePlainDesigns();
    }
    return contrasts_.Empty() && designVector_.size() == parameterUsed_.size() &&
           layout_.Fits(static_cast<const MLRResult&>(result), this);
}

void MLRModel::compilePlainDesigns() {
    plainDesigns_.clear();
    for (const std::size_t j : usedParameters_) {
        const bool single = j < singleCovariate_.size() && singleCovariate_[j] >= 0;
        plainDesigns_.push_back({j, single ? singleCovariate_[j] : -1});
    }
}

// Steps 7 to 12 for a case that BeginPlainCase read: every value present,
// so nothing of step 6's policy applies.
MCScore::MCStatus MLRModel::scorePlainCase(MLRResult& result) {
    if (offsetKind_ == OFFSET_VARIABLE &&
        offsetPosition_ < static_cast<int>(predictorValues_.size())) {
        offsetValue_ = predictorValues_[offsetPosition_];
    }
    double* design = designVector_.data();
    const double* values = predictorValues_.data();
    for (const PlainDesign& plain : plainDesigns_) {
        // DesignValueFromLists of a single covariate, without its look-ups.
        const double v = plain.single >= 0 ? values[plain.single] : 0.0;
        design[plain.parameter] =
            plain.single < 0
                ? DesignValueFromLists(static_cast<int>(plain.parameter), kMultinomialDesign)
            : v == 0.0 ? 0.0
                       : v;
    }
    sumLinearPredictors();
    const int predicted = predictedIndex();
    if (!predictionOnly_) {
        computeProbabilities();
    }
    return layout_.Write(result, probabilities_.data(), predicted, predictionOnly_, target_);
}

MCScore::MCStatus MLRModel::scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                         bool derivedInRecord) {
    CaseState state;
    MCScore::MCStatus status = BeginCase(record, result, derivedInRecord, kMultinomialSteps, state);
    if (!status.IsOK()) {
        return status;
    }
    if (offsetKind_ == OFFSET_VARIABLE &&
        offsetPosition_ < static_cast<int>(predictorValues_.size())) {
        offsetValue_ = predictorValues_[offsetPosition_];
    }
    if (!computeLinearPredictors()) {
        return MCScore::MCStatus(kContrastLookupStatus, false);
    }
    const int predicted = predictedIndex();
    if (!predictionOnly_) {
        computeProbabilities();
    }
    WriteCategories(static_cast<MLRResult&>(*result), categoryMap_, target_,
                    probabilities_.data(), {this, state.resultMade, predictionOnly_, predicted});
    return SoundScoreStatus(status, result, predictionOnly_);
}

void MLRModel::Display(std::ostream& out) const {
    RegressionModel::Display(out);
}

} // namespace MCQuillon_931
