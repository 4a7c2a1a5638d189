#include "families/OGZLRModel.h"
#include "families/ResultSoundness.h"

#include "core_interface/records/ScoreCaseRecord.h"
#include "families/CategoryPrediction.h"
#include "families/MLRResult.h"
#include "families/OrdinalCategories.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"
#include "model/PlainCase.h"

namespace MCQuillon_931 {

namespace {

ScoreResult* makeMLRResult(const ScoreDictVar* target) {
    return new MLRResult(target);
}

constexpr CaseSteps kOrdinalGeneralizedSteps = [] {
    CaseSteps steps;
    steps.guard = GuardVariant::SILENT;
    steps.resultType = ScoreResult::RT_MLR;
    steps.makeResult = &makeMLRResult;
    steps.read = ReadVariant::BY_VARIABLE;
    steps.numbers = NumberVariant::AT_USE;
    steps.substitution = SubstitutionVariant::STATS_WITH_FALLBACK;
    steps.substitutionRole = RoleQuery::BY_VARIABLE;
    steps.missingPrediction = MissingPrediction::BY_TARGET_KIND;
    steps.statusDatum = true;
    return steps;
}();

} // namespace

OGZLRModel::OGZLRModel() = default;

OGZLRModel::~OGZLRModel() = default;

ScoreModel::ModelType OGZLRModel::GetModelType() const {
    return MT_ORDINAL;
}

bool OGZLRModel::SetUpFamily() {
    AddTargetCategories();
    const bool resolved = ResolvePredictorVariables();
    AppendOffsetVariable();
    paramTable_ = std::make_unique<ParamTable>(this);
    ppcMatrix_ = std::make_unique<PPCMatrix>(this);
    return resolved;
}

// Slopes sit in the last threshold row (K - 2), from parameter 1 on;
// parameter 0 holds the thresholds. The PPCMatrix has no cells for the
// offset variable, so it never enters a term.
double OGZLRModel::linearPredictor() const {
    const std::size_t k = categoryMap_.size();
    if (k < 2 || k - 2 >= estimatesByCategory_.size())
        return 0.0;
    const std::vector<double>& slopes = estimatesByCategory_[k - 2];
    return WeightedCellDesign(slopes, 1);
}

MCScore::MCStatus OGZLRModel::GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                                       bool derivedInRecord) {
    if (BeginPlainCase(record, result, derivedInRecord, kOrdinalGeneralizedSteps) &&
        PlanCovers(*result, -1)) {
        return scorePlainCase(static_cast<MLRResult&>(*result));
    }
    return scoreBySteps(record, result, derivedInRecord);
}

MCScore::MCStatus OGZLRModel::scorePlainCase(MLRResult& result) {
    double eta = PlainSlopesSum();
    if (offsetKind_ == OFFSET_VALUE) {
        eta += offsetValue_;
    } else if (offsetKind_ == OFFSET_VARIABLE && offsetPosition_ >= 0 &&
               offsetPosition_ < static_cast<std::int32_t>(caseNumbers_.size())) {
        // Read with the predictors: a plain number, its GetDouble().
        eta += caseNumbers_[offsetPosition_];
    }
    return WritePlainCase(result, eta, BoundaryArgument::THRESHOLD_MINUS_ETA, kPredictionMargin,
                          probabilities_);
}

MCScore::MCStatus OGZLRModel::scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                           bool derivedInRecord) {
    CaseState state;
    MCScore::MCStatus status =
        BeginCase(record, result, derivedInRecord, kOrdinalGeneralizedSteps, state);
    if (!status.IsOK())
        return status;
    double eta = linearPredictor();
    if (offsetKind_ == OFFSET_VALUE) {
        eta += offsetValue_;
    } else if (offsetKind_ == OFFSET_VARIABLE && offsetPosition_ >= 0 &&
               offsetPosition_ < static_cast<std::int32_t>(caseValues_.size())) {
        if (const ScoreValue* offset = caseValues_[offsetPosition_])
            eta += offset->GetDouble();
    }

    const std::size_t k = categoryMap_.size();
    BoundaryArguments(estimatesByCategory_, k, eta, BoundaryArgument::THRESHOLD_MINUS_ETA,
                      arguments_);
    probabilities_.assign(k, 0.0);
    OrdinalProbabilities(link_, arguments_, probabilities_);
    const int predicted = MostProbableCategory(probabilities_, kPredictionMargin);
    WriteCategories(static_cast<MLRResult&>(*result), categoryMap_, target_,
                    probabilities_.data(), {this, state.resultMade, predictionOnly_, predicted});
    return SoundScoreStatus(status, result, predictionOnly_);
}

void OGZLRModel::Display(std::ostream& out) const {
    out << "Begin display of OGZLRModel" << std::endl;
    out << "Link function: ";
    // An unknown link leaves the line open, as it has no label.
    if (const char* label = CumulativeLinkLabel(link_))
        out << label << std::endl;
    if (offsetKind_ == OFFSET_VARIABLE)
        out << "Offset variable = " << offsetVar_->GetName() << std::endl;
    else if (offsetKind_ == OFFSET_VALUE)
        out << "Offset value = " << offsetValue_ << std::endl;
    RegressionModel::Display(out);
    out << "End display of OGZLRModel" << std::endl;
}

} // namespace MCQuillon_931
