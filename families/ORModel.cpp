#include "families/ORModel.h"
#include "families/ResultSoundness.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/records/ScoreStatusCodes.h"

#include "families/CategoryPrediction.h"
#include "families/MLRResult.h"
#include "families/OrdinalCategories.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"
#include "model/PlainCase.h"

#include <cmath>

namespace MCQuillon_931 {

namespace {

ScoreResult* makeMLRResult(const ScoreDictVar* target) {
    return new MLRResult(target);
}

// The offset variable follows the predictors and is not read with them, so
// each model sets the count of predictors the common steps visit.
CaseSteps OrdinalSteps(int predictorCount) {
    CaseSteps steps;
    steps.guard = GuardVariant::LOGGED;
    steps.resultType = ScoreResult::RT_MLR;
    steps.makeResult = &makeMLRResult;
    steps.read = ReadVariant::BY_VARIABLE;
    steps.numbers = NumberVariant::AT_USE;
    steps.substitution = SubstitutionVariant::STATS_WITH_FALLBACK;
    steps.substitutionRole = RoleQuery::BY_VARIABLE;
    steps.missingPrediction = MissingPrediction::BY_TARGET_KIND;
    steps.statusDatum = true;
    steps.predictorCount = predictorCount;
    return steps;
}

} // namespace

ORModel::ORModel() = default;

ORModel::~ORModel() = default;

ScoreModel::ModelType ORModel::GetModelType() const {
    return MT_ORDINAL;
}

bool ORModel::SetUpFamily() {
    AddTargetCategories();
    const bool resolved = ResolvePredictorVariables();
    predictorCount_ = static_cast<std::int32_t>(predictorVars_.size());
    AppendOffsetVariable();
    paramTable_ = std::make_unique<ParamTable>(this);
    ppcMatrix_ = std::make_unique<PPCMatrix>(this);
    return resolved;
}

// Slopes sit in the last threshold row (K - 2), from parameter 1 on;
// parameter 0 holds the thresholds.
double ORModel::linearPredictor() const {
    const std::size_t k = categoryMap_.size();
    if (k < 2 || k - 2 >= estimatesByCategory_.size())
        return 0.0;
    const std::vector<double>& slopes = estimatesByCategory_[k - 2];
    return WeightedCellDesign(slopes, 1, predictorCount_);
}

// Read like a predictor (by position in an indexed record, else by name,
// then from the derived record), so that a record without an index does not
// lose the offset; it is not validated.
double ORModel::offsetOfCase(const ScoreCaseRecord* record, bool derivedInRecord,
                             const CaseState& state) const {
    if (offsetPosition_ < 0 || offsetPosition_ >= static_cast<std::int32_t>(predictorVars_.size()))
        return 0.0;
    const ScoreValue* value = ReadByVariable(offsetPosition_, record, derivedInRecord, state);
    return value == nullptr ? 0.0 : value->GetDouble();
}

MCScore::MCStatus ORModel::GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                                    bool derivedInRecord) {
    // The offset variable is read apart from the predictors, so its cases
    // take the general steps.
    if (offsetKind_ != OFFSET_VARIABLE &&
        BeginPlainCase(record, result, derivedInRecord, OrdinalSteps(predictorCount_)) &&
        PlanCovers(*result, predictorCount_)) {
        return scorePlainCase(static_cast<MLRResult&>(*result));
    }
    return scoreBySteps(record, result, derivedInRecord);
}

MCScore::MCStatus ORModel::scorePlainCase(MLRResult& result) {
    double eta = PlainSlopesSum();
    if (offsetKind_ == OFFSET_VALUE) {
        eta += offsetValue_;
    }
    return WritePlainCase(result, eta, BoundaryArgument::ETA_PLUS_THRESHOLD, 0.0, probabilities_);
}

MCScore::MCStatus ORModel::scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                        bool derivedInRecord) {
    CaseState state;
    const CaseSteps steps = OrdinalSteps(predictorCount_);
    MCScore::MCStatus status = BeginCase(record, result, derivedInRecord, steps, state);
    if (!status.IsOK())
        return status;
    double eta = linearPredictor();
    if (offsetKind_ == OFFSET_VALUE) {
        eta += offsetValue_;
    } else if (offsetKind_ == OFFSET_VARIABLE) {
        const double offset = offsetOfCase(record, derivedInRecord, state);
        // An offset that is there but no finite number (a text that did not
        // convert, an infinity) would push every boundary to an infinity and
        // report one category as certain; the case fails like a missing
        // predictor.
        if ((offset == NumericValue::GetSysmisValue() || !std::isfinite(offset)) &&
            GetScoreCaseValidationCheck()) {
            WriteMissingPrediction(result, state.resultMade, steps);
            status = MCScore::MCStatus(kMissingValueStatus, false);
            status.SetDiscreteDatum(0, offsetPosition_);
            return status;
        }
        eta += offset;
    }

    const std::size_t k = categoryMap_.size();
    BoundaryArguments(estimatesByCategory_, k, eta, BoundaryArgument::ETA_PLUS_THRESHOLD,
                      arguments_);
    probabilities_.assign(k, 0.0);
    OrdinalProbabilities(link_, arguments_, probabilities_);
    // Ties go to the lower category.
    const int predicted = MostProbableCategory(probabilities_, 0.0);
    WriteCategories(static_cast<MLRResult&>(*result), categoryMap_, target_,
                    probabilities_.data(), {this, state.resultMade, predictionOnly_, predicted});
    return SoundScoreStatus(status, result, predictionOnly_);
}

void ORModel::Display(std::ostream& out) const {
    RegressionModel::Display(out);
}

} // namespace MCQuillon_931
