#include "families/CLRModel.h"
#include "families/ResultSoundness.h"

#include "core_interface/dictionary/CategorySet.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/records/ScoreStatusCodes.h"
#include "families/CLRResult.h"
#include "families/LogisticPair.h"
#include "model/PCovMatrix.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"
#include "model/PlainCase.h"

#include <iterator>

namespace MCQuillon_931 {

namespace {

constexpr int kCategoryCount = 2;

ScoreResult* makeCLRResult(const ScoreDictVar* target) {
    return new CLRResult(target);
}

constexpr CaseSteps kConditionalLogisticSteps = [] {
    CaseSteps steps;
    steps.guard = GuardVariant::SILENT;
    steps.resultType = ScoreResult::RT_CLR;
    steps.makeResult = &makeCLRResult;
    steps.read = ReadVariant::BY_VARIABLE;
    steps.numbers = NumberVariant::AT_USE;
    steps.substitution = SubstitutionVariant::STATS_WITH_FALLBACK;
    steps.substitutionRole = RoleQuery::BY_VARIABLE;
    steps.missingPrediction = MissingPrediction::NUMERIC;
    steps.policyTwoReports = false;
    return steps;
}();

} // namespace

CLRModel::CLRModel() {
    SetMissingValuePolicy(MV_MISSING_PREDICTION);
}

CLRModel::~CLRModel() = default;

ScoreModel::ModelType CLRModel::GetModelType() const {
    return MT_CLR;
}

bool CLRModel::SetUpFamily() {
    // Only the target's first category is scored; the placeholder stands
    // for the rest.
    const CategorySet* categories = target_ == nullptr ? nullptr : target_->GetCategorySet();
    if (categories == nullptr || categories->GetCategories().empty()) {
        return false;
    }
    AddCategory(categories->GetCategories().front().GetString(), 0);
    AddCategory(placeholderCategory_, 1);
    // A first category spelled like the placeholder leaves one category.
    if (categoryMap_.size() != kCategoryCount || parameterMap_.empty() || predictorMap_.empty()) {
        return false;
    }
    if (!ResolvePredictorVariables()) {
        return false;
    }
    paramTable_ = std::make_unique<ParamTable>(this);
    ppcMatrix_ = std::make_unique<PPCMatrix>(this);
    pcovMatrix_ = std::make_unique<PCovMatrix>(this);
    return true;
}

double CLRModel::linearPredictor(int category) const {
    if (category >= static_cast<int>(estimatesByCategory_.size())) {
        return 0.0;
    }
    return WeightedCellDesign(estimatesByCategory_[category], 0);
}

// exp(lin0) / (exp(lin0) + exp(lin1)), shifted by the larger value when
// exp() would overflow.
double CLRModel::firstCategoryProbability(double lin0, double lin1) {
    const double lin[2] = {lin0, lin1};
    double probabilities[2];
    LogisticPairProbabilities(lin, probabilities);
    return probabilities[0];
}

MCScore::MCStatus CLRModel::GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                                     bool derivedInRecord) {
    if (BeginPlainCase(record, result, derivedInRecord, kConditionalLogisticSteps) &&
        planCovers()) {
        return scorePlainCase(static_cast<CLRResult&>(*result));
    }
    return scoreBySteps(record, result, derivedInRecord);
}

bool CLRModel::compilePlan() {
    planCovers_ = true;
    for (std::size_t c = 0; c < std::size(linearTerms_); ++c) {
        if (c < estimatesByCategory_.size()) {
            planCovers_ = CompileCovariateTerms(estimatesByCategory_[c], 0, -1, linearTerms_[c]) &&
                          planCovers_;
        } else {
            linearTerms_[c].Clear();
        }
    }
    return planCovers_;
}

MCScore::MCStatus CLRModel::scorePlainCase(CLRResult& result) const {
    const double* numbers = caseNumbers_.data();
    // The placeholder has no estimates of its own: its sum of no terms is 0.
    const CovariateTerms& placeholder = linearTerms_[1];
    const double lin1 = placeholder.ParameterCount() == 0 ? 0.0 : placeholder.WeightedSum(numbers);
    const double prediction = firstCategoryProbability(linearTerms_[0].WeightedSum(numbers), lin1);
    // What WriteNumericPrediction does for a reused result.
    if (NumericValue* number = NumericValue::Cast(result.PredictionValue())) {
        number->SetDoubleValue(prediction);
    } else {
        result.SetPrediction(new NumericValue(prediction));
    }
    // The prediction is all that SoundScoreStatus tests in this result.
    return IsSoundNumber(prediction) ? MCScore::MCStatus()
                                     : MCScore::MCStatus(kNonFiniteResultStatus, false);
}

MCScore::MCStatus CLRModel::scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                         bool derivedInRecord) {
    CaseState state;
    MCScore::MCStatus status =
        BeginCase(record, result, derivedInRecord, kConditionalLogisticSteps, state);
    if (!status.IsOK()) {
        return status;
    }
    const double prediction = firstCategoryProbability(linearPredictor(0), linearPredictor(1));
    WriteNumericPrediction(result, state.resultMade, prediction);
    return SoundScoreStatus(status, result, predictionOnly_);
}

void CLRModel::Display(std::ostream& out) const {
    out << "Begin display of CLRModel\n" << std::flush;
    RegressionModel::Display(out);
    out << "End display of CLRModel\n" << std::flush;
}

} // namespace MCQuillon_931
