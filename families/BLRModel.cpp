#include "families/BLRModel.h"
#include "families/ResultSoundness.h"

#include "core_interface/values/NumericValue.h"
#include "families/CategoryPrediction.h"
#include "families/LogisticPair.h"
#include "families/MLRResult.h"
#include "core_interface/records/ScoreStatusCodes.h"

#include <algorithm>
#include <cmath>

namespace MCQuillon_931 {

namespace {

ScoreResult* makeMLRResult(const ScoreDictVar* target) {
    return new MLRResult(target);
}

constexpr CaseSteps kBinaryLogisticSteps = [] {
    CaseSteps steps;
    steps.guard = GuardVariant::SILENT;
    steps.resultType = ScoreResult::RT_MLR;
    steps.makeResult = &makeMLRResult;
    steps.read = ReadVariant::BY_VARIABLE;
    steps.numbers = NumberVariant::AT_READING;
    steps.substitution = SubstitutionVariant::SET_UP;
    steps.missingPrediction = MissingPrediction::BY_TARGET_KIND;
    steps.statusDatum = true;
    return steps;
}();

} // namespace

BLRModel::BLRModel() = default;

BLRModel::~BLRModel() = default;

ScoreModel::ModelType BLRModel::GetModelType() const {
    return MT_BLR;
}

bool BLRModel::SetContrastMatrix(const std::string& factor,
                                 const std::vector<std::vector<double>>& matrix,
                                 const std::vector<double>& levels) {
    const int index = GetPredictorIndex(factor);
    if (index < 0) {
        return false;
    }
    contrasts_.Set(index, matrix, levels);
    return true;
}

void BLRModel::SetReferencedTargetCate(ScoreValue* category) {
    referencedCategory_.reset(category);
}

bool BLRModel::SetUpFamily() {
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
    bool result = categoryMap_.size() == 2;
    // Every factor is contrast coded; one without a matrix cannot be scored.
    if (!ResolvePredictorVariables()) {
        result = false;
    } else {
        for (const auto& [name, index] : predictorMap_) {
            if (predictorRoles_[index] == ROLE_FACTOR && !contrasts_.Has(index)) {
                result = false;
                break;
            }
        }
    }
    CreateTables();
    numericPPMatrix_.assign(
        parameterMap_.size(),
        std::vector<double>(predictorVars_.size(), NumericValue::GetSysmisValue()));
    return result;
}

bool BLRModel::resolveReferencedIndex() {
    if (referencedIndex_ != -1) {
        return true;
    }
    if (!referencedCategory_) {
        referencedIndex_ = 1;
        return true;
    }
    const auto found = categoryMap_.find(referencedCategory_->GetString());
    if (found == categoryMap_.end()) {
        return false;
    }
    referencedIndex_ = found->second;
    return true;
}

// lin of the referenced category; false when a contrast look-up fails.
bool BLRModel::computeLinearPredictor(double& lin) const {
    lin = 0.0;
    const auto r = static_cast<std::size_t>(referencedIndex_);
    if (r >= estimatesByCategory_.size()) {
        return true;
    }
    const std::vector<double>& betas = estimatesByCategory_[r];
    for (std::size_t j = 0; j < betas.size(); ++j) {
        const double beta = betas[j];
        if (beta == 0.0) {
            continue;
        }
        double design = 1.0;
        if (j < predictorLists_.size() && j < numericPPMatrix_.size() &&
            !contrasts_.DesignValue(predictorLists_[j], numericPPMatrix_[j], predictorValues_,
                                    predictorRoles_, design)) {
            return false;
        }
        if (design != 0.0) {
            lin += design * beta;
        }
    }
    return true;
}

// The category index predicted, walking the categories in key order: under
// the cutoff rule the target reference category wins when its probability
// exceeds the cutoff, otherwise the first other category met.
int BLRModel::chooseCategory(int predicted, const double probabilities[2]) const {
    if (cutoff_ <= 0.0 || targetReferenceCategory_.empty()) {
        return predicted;
    }
    int chosen = -1;
    for (const auto& [category, index] : categoryMap_) {
        if (category == targetReferenceCategory_) {
            if (probabilities[index] > cutoff_) {
                chosen = index;
            }
        } else if (chosen == -1) {
            chosen = index;
        }
    }
    return chosen;
}

MCScore::MCStatus BLRModel::GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                                     bool derivedInRecord) {
    MCScore::MCStatus status;
    if (!GuardRecord(record, kBinaryLogisticSteps.guard, status)) {
        return status;
    }
    BindOnFirstCase(record, derivedInRecord);
    CaseState state;
    state.resultMade = AcquireResult(result, kBinaryLogisticSteps);
    MakeDerivedRecord(record, derivedInRecord, state);
    if (categoryMap_.size() != 2 || !resolveReferencedIndex()) {
        return MCScore::MCStatus(kUnknownReferenceStatus, false);
    }
    ReadPredictors(record, derivedInRecord, kBinaryLogisticSteps, state, result, status);
    if (!status.IsOK()) {
        return status;
    }
    double lin[2] = {0.0, 0.0};
    if (!computeLinearPredictor(lin[referencedIndex_])) {
        return MCScore::MCStatus(kContrastLookupStatus, false);
    }
    const int predicted = lin[1] > lin[0] ? 1 : 0;
    double probabilities[2] = {0.0, 0.0};
    const bool cutoffRule = cutoff_ > 0.0 && !targetReferenceCategory_.empty();
    if (!predictionOnly_ || cutoffRule) {
        LogisticPairProbabilities(lin, probabilities);
    }
    WriteCategories(static_cast<MLRResult&>(*result), categoryMap_, target_, probabilities,
                    {this, state.resultMade, predictionOnly_,
                     chooseCategory(predicted, probabilities)});
    return SoundScoreStatus(status, result, predictionOnly_);
}

void BLRModel::Display(std::ostream& out) const {
    out << "Begin display of BLRModel" << std::endl;
    out << "Contrast matrices:" << std::endl;
    const auto& matrices = contrasts_.GetMatrices();
    for (std::size_t k = 0; k < matrices.size(); ++k) {
        if (matrices[k].empty()) {
            continue;
        }
        const ScoreDictVar* var = k < predictorVars_.size() ? predictorVars_[k] : nullptr;
        DisplayMatrix("For factor " + (var == nullptr ? std::string() : var->GetName()),
                      matrices[k], out);
    }
    RegressionModel::Display(out);
    out << "End display of BLRModel" << std::endl;
}

} // namespace MCQuillon_931
