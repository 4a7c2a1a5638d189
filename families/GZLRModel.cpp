#include "families/GZLRModel.h"
#include "families/ResultSoundness.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/errors/ScoringLog.h"
#include "core_interface/values/StringValue.h"
#include "families/GZLRInverseLink.h"
#include "families/LRResult.h"
#include "families/MLRResult.h"
#include "math/MCDistFun.h"
#include "model/PCovMatrix.h"
#include "model/PackedCovariance.h"
#include "model/PPCMatrix.h"
#include "model/ParamTable.h"
#include "core_interface/records/ScoreStatusCodes.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace MCQuillon_931 {

namespace {

const std::string kDummyCategory = "GZLRdummy";

ScoreResult* makeLRResult(const ScoreDictVar* target) {
    return new LRResult(target);
}

ScoreResult* makeMLRResult(const ScoreDictVar* target) {
    return new MLRResult(target);
}

// Values through their variables, numbers at use, the replacement value of
// a missing covariate taken as it is, the missing prediction by the
// target's kind.
constexpr CaseSteps StepsFor(int resultType, ScoreResult* (*make)(const ScoreDictVar*)) {
    CaseSteps steps;
    steps.guard = GuardVariant::LOGGED;
    steps.resultType = resultType;
    steps.makeResult = make;
    steps.read = ReadVariant::BY_VARIABLE;
    steps.numbers = NumberVariant::AT_USE;
    steps.substitution = SubstitutionVariant::REPLACEMENT_ONLY;
    steps.substitutionRole = RoleQuery::BY_NAME;
    steps.missingPrediction = MissingPrediction::BY_TARGET_KIND;
    return steps;
}

constexpr CaseSteps kNumericSteps = StepsFor(ScoreResult::RT_LR, &makeLRResult);
constexpr CaseSteps kBinarySteps = StepsFor(ScoreResult::RT_MLR, &makeMLRResult);

bool IsMissing(double value) {
    return NumericValue::IsSystemMissingValue(value);
}

const char* DistributionWord(GZLRModel::DistType distribution) {
    switch (distribution) {
    case GZLRModel::DistNormal:
        return "Normal";
    case GZLRModel::DistBinomial:
        return "Binomial, ";
    case GZLRModel::DistGamma:
        return "Gamma";
    case GZLRModel::DistInverseGaussian:
        return "Inverse Gaussian";
    case GZLRModel::DistNegativeBinomial:
        return "Negative binomial";
    case GZLRModel::DistPoisson:
        return "Poisson";
    case GZLRModel::DistTweedie:
        return "Tweedie";
    }
    return "";
}

const char* LinkWord(GZLRModel::LinkFunction link) {
    switch (link) {
    case GZLRModel::LinkIdentity:
        return "Identity";
    case GZLRModel::LinkCLogLog:
        return "Complementary log-log";
    case GZLRModel::LinkLog:
        return "Log";
    case GZLRModel::LinkLogC:
        return "Log complement";
    case GZLRModel::LinkLogit:
        return "Logit";
    case GZLRModel::LinkNegBin:
        return "Negative binomial";
    case GZLRModel::LinkNLogLog:
        return "Negative log-log";
    case GZLRModel::LinkOddsPower:
        return "Odds power";
    case GZLRModel::LinkPower:
        return "Power";
    case GZLRModel::LinkProbit:
        return "Probit";
    }
    return nullptr;
}

// The prediction of a reused result takes the category in place: its text
// for a text prediction, its number otherwise.
void overwritePrediction(ScoreValue& prediction, const ScoreValue& category) {
    if (category.GetType() != ScoreValue::VAL_NUMERIC) {
        if (StringValue* text = StringValue::Cast(&prediction)) {
            text->SetString(category.GetString());
            return;
        }
    } else if (NumericValue* number = NumericValue::Cast(&prediction)) {
        number->SetDoubleValue(category.GetDouble());
        return;
    }
}

} // namespace

GZLRModel::GZLRModel() = default;

GZLRModel::~GZLRModel() = default;

ScoreModel::ModelType GZLRModel::GetModelType() const {
    return MT_GZLR;
}

const std::string& GZLRModel::GetDummyCategoryName() const {
    return kDummyCategory;
}

bool GZLRModel::SetOffsetVar(const ScoreDictVar* var) {
    if (offsetKind_ != KIND_NONE || var == nullptr)
        return false;
    offsetVar_ = var;
    offsetKind_ = KIND_VARIABLE;
    return true;
}

bool GZLRModel::SetOffsetValue(double value) {
    if (offsetKind_ != KIND_NONE)
        return false;
    offsetValue_ = value;
    offsetKind_ = KIND_VALUE;
    return true;
}

bool GZLRModel::SetTrialsVar(const ScoreDictVar* var) {
    if (trialsKind_ != KIND_NONE || var == nullptr)
        return false;
    trialsVar_ = var;
    trialsKind_ = KIND_VARIABLE;
    return true;
}

bool GZLRModel::SetTrialsValue(int trials) {
    if (trialsKind_ != KIND_NONE || trials <= 0)
        return false;
    trialsValue_ = trials;
    trialsKind_ = KIND_VALUE;
    return true;
}

// The text is compared as the target compares its values: "1.0" names the
// category 1 of a numeric target. A text that is no value of the target
// names no category and changes nothing.
void GZLRModel::UpdateResAndRefCat(std::string category) {
    const CategorySet* categories = target_ == nullptr ? nullptr : target_->GetCategorySet();
    if (categories == nullptr || category.empty())
        return;
    const std::unique_ptr<ScoreValue> named(target_->CreateValue(category));
    if (named == nullptr)
        return;
    for (const CategoryEntry& entry : categories->GetCategories()) {
        const ScoreValue* value = entry.GetValue();
        if (value == nullptr)
            continue;
        if (*value == *named)
            responseCategory_ = value;
        else
            referenceCategory_ = value;
    }
}

bool GZLRModel::SetUpFamily() {
    // The target's categories in stored order, a repeated text keeping its
    // first index; the first is the response until a ParamMatrix cell names
    // another.
    const CategorySet* categories = target_ == nullptr ? nullptr : target_->GetCategorySet();
    if (categories != nullptr) {
        for (const CategoryEntry& entry : categories->GetCategories()) {
            AddCategory(entry.GetString(), static_cast<int>(categoryMap_.size()));
            if (categoryMap_.size() == 1)
                responseCategory_ = entry.GetValue();
            else
                referenceCategory_ = entry.GetValue();
        }
    }
    if (categoryMap_.size() > 2)
        return false;
    // A target with categories is scored as a choice between two of them;
    // with a single one (or one without a value) there is nothing to
    // choose from.
    if (!categoryMap_.empty() &&
        (categoryMap_.size() != 2 || responseCategory_ == nullptr || referenceCategory_ == nullptr))
        return false;
    if (categoryMap_.empty())
        AddCategory(kDummyCategory, 0);
    else
        binaryTarget_ = true;
    const bool resolved = ResolvePredictorVariables();
    // The offset and trials variables are read and tested like predictors
    // but take no part in the design values.
    predictorVarCount_ = static_cast<int>(predictorVars_.size());
    if (offsetKind_ == KIND_VARIABLE) {
        predictorVars_.push_back(offsetVar_);
        predictorRoles_.push_back(GetVarRole(offsetVar_));
    }
    if (trialsKind_ == KIND_VARIABLE) {
        predictorVars_.push_back(trialsVar_);
        predictorRoles_.push_back(GetVarRole(trialsVar_));
    }
    paramTable_ = std::make_unique<ParamTable>(this);
    ppcMatrix_ = std::make_unique<PPCMatrix>(this);
    return resolved;
}

void GZLRModel::FinishFamilySetup() {
    const int p = static_cast<int>(parameterMap_.size());
    // The copy only for a document with a PCovMatrix: many parameters
    // without one claim no memory for it.
    hasCovariance_ = pcovMatrix_ != nullptr;
    covariance_.Assign(pcovMatrix_.get(), hasCovariance_ ? static_cast<std::size_t>(p) : 0);
    nonzero_.clear();
    nonzero_.reserve(static_cast<std::size_t>(p));
}

bool GZLRModel::fitsWorkAreas() const {
    const std::size_t p = parameterMap_.size();
    return covariance_.Dimension() == (hasCovariance_ ? p : 0) && designVector_.size() >= p &&
           estimatesByCategory_.size() == categoryMap_.size() &&
           caseValues_.size() == predictorVars_.size();
}

int GZLRModel::responseRow() {
    if (responseRow_ < 0) {
        responseRow_ = 0;
        if (responseCategory_ != nullptr) {
            const auto found = categoryMap_.find(responseCategory_->GetString());
            if (found != categoryMap_.end())
                responseRow_ = found->second;
        }
    }
    return responseRow_;
}

// Parameters without an estimate are skipped, so their design value stays
// 0 and they leave the variance alone.
double GZLRModel::linearPredictor() {
    const int p = static_cast<int>(parameterMap_.size());
    const std::vector<double>& betas = estimatesByCategory_[responseRow()];
    double eta = 0.0;
    for (int i = 0; i < p; ++i) {
        const double b = i < static_cast<int>(betas.size()) ? betas[i] : 0.0;
        designVector_[i] = b == 0.0 ? 0.0 : DesignValueFromCells(i, predictorVarCount_);
        if (designVector_[i] != 0.0)
            eta += designVector_[i] * b;
    }
    if (offsetKind_ == KIND_VALUE)
        eta += offsetValue_;
    else if (offsetKind_ == KIND_VARIABLE)
        eta += NumberOf(caseValues_[predictorVarCount_], offsetVar_);
    return eta;
}

// Over the symmetric half and the nonzero design values; when that sum is
// not finite, term by term without the terms whose design value or
// covariance is 0, so that an infinite cell meets no 0 * inf.
double GZLRModel::standardError(bool nonzeroListed) {
    if (!nonzeroListed) {
        NonzeroPositions(designVector_.data(), parameterMap_.size(), nonzero_);
    }
    double s = covariance_.QuadraticForm(designVector_.data(), nonzero_);
    if (!std::isfinite(s)) {
        s = testedVariance();
    }
    return std::sqrt(std::max(s, 0.0));
}

double GZLRModel::testedVariance() const {
    const std::size_t p = parameterMap_.size();
    double s = 0.0;
    for (std::size_t i = 0; i < p; ++i) {
        const double xi = designVector_[i];
        if (xi == 0.0)
            continue;
        for (std::size_t l = 0; l < p; ++l) {
            const double cell = covariance_.At(i, l);
            if (cell != 0.0 && designVector_[l] != 0.0)
                s += xi * cell * designVector_[l];
        }
    }
    return s;
}

// The trials variable's value truncated toward zero. Kept as a double: a
// count beyond the range of int is truncated the same way instead of
// overflowing the conversion.
double GZLRModel::caseTrials() const {
    if (trialsKind_ != KIND_VARIABLE)
        return -1.0;
    return std::trunc(NumberOf(caseValues_.back(), trialsVar_));
}

double GZLRModel::inverseValue(double eta) const {
    return GZLRInverseLink(link_, eta, linkParameter_);
}

double GZLRModel::timesTrials(double mu, double trials) const {
    if (IsMissing(mu) || distribution_ != DistBinomial)
        return mu;
    if (trialsKind_ == KIND_VARIABLE)
        return mu * trials;
    if (trialsKind_ == KIND_VALUE)
        return mu * trialsValue_;
    return mu;
}

// The inverse link of eta -/+ z * se. A decreasing inverse link (the power
// link with a negative parameter, the log complement link) exchanges the
// bounds so that the lower one is never the larger.
std::pair<double, double> GZLRModel::ciMeanPred(double eta, double stdErr, double trials) const {
    const double missing = NumericValue::GetSysmisValue();
    if (IsMissing(stdErr))
        return {missing, missing};
    // The same quantile for every case: computed once.
    static const double z = MCMath_931::MCDistFun::IdfNorm(0.975, 0.0, 1.0);
    const double h = z * stdErr;
    double lower = timesTrials(inverseValue(eta - h), trials);
    double upper = timesTrials(inverseValue(eta + h), trials);
    if ((link_ == LinkPower && linkParameter_ < 0.0) || link_ == LinkLogC)
        std::swap(lower, upper);
    return {lower, upper};
}

// Returns SoundScoreStatus's finding on the LRResult written, from the
// numbers written into it.
bool GZLRModel::writeNumeric(LRResult& result, bool made, double mu, double eta, double stdErr,
                             double trials) const {
    WriteNumericPrediction(&result, made, mu);
    if (predictionOnly_)
        return IsSoundNumber(mu);
    result.SetStdDev(stdErr);
    const auto [lower, upper] = ciMeanPred(eta, stdErr, trials);
    result.SetCIBottom(lower);
    result.SetCITop(upper);
    return IsSoundNumber(mu) && std::isfinite(stdErr) && std::isfinite(lower) &&
           std::isfinite(upper);
}

MCScore::MCStatus GZLRModel::writeCategorical(MLRResult& result, bool made, double mu) const {
    MCScore::MCStatus status;
    if (IsMissing(mu)) {
        WriteMissingPrediction(&result, made, kBinarySteps);
        status = MCScore::MCStatus(kNoMeanStatus, false);
    } else {
        const ScoreValue* category = mu < 0.5 ? referenceCategory_ : responseCategory_;
        ScoreValue* prediction = result.GetPrediction();
        if (made || prediction == nullptr)
            result.SetPrediction(category->Clone());
        else
            overwritePrediction(*prediction, *category);
    }
    if (predictionOnly_)
        return status;
    // A case without a mean has no category probabilities either.
    const double missing = NumericValue::GetSysmisValue();
    const double response = IsMissing(mu) ? missing : mu;
    const double reference = IsMissing(mu) ? missing : 1.0 - mu;
    if (!made && result.HasLayout(this, 2)) {
        result.SetPercentAt(0, response);
        result.SetPercentAt(1, reference);
    } else if (!made && !result.GetAllValuePercent().empty()) {
        result.SetPercent(responseCategory_->GetString(), response);
        result.SetPercent(referenceCategory_->GetString(), reference);
    } else {
        const bool responseAdded = result.AddValuePercent(responseCategory_->Clone(), response);
        const bool referenceAdded =
            result.AddValuePercent(referenceCategory_->Clone(), reference);
        // Two pairs of one text would be set by text as one pair.
        if (responseAdded && referenceAdded && !(*responseCategory_ == *referenceCategory_)) {
            result.MarkLayout(this, true);
        }
    }
    return status;
}

const CaseSteps& GZLRModel::caseSteps() const {
    return binaryTarget_ ? kBinarySteps : kNumericSteps;
}

MCScore::MCStatus GZLRModel::GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                                      bool derivedInRecord) {
    // A model scored before FinishSetup(), or whose registries grew since,
    // gets its work areas now.
    if (!fitsWorkAreas()) {
        FinishSetup();
    }
    if (readPlainCase(record, result, derivedInRecord) && planCovers()) {
        return finishCase(*result, false, MCScore::MCStatus(), plainLinearPredictor(), true);
    }
    return scoreBySteps(record, result, derivedInRecord);
}

MCScore::MCStatus GZLRModel::scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                          bool derivedInRecord) {
    CaseState state;
    MCScore::MCStatus status = BeginCase(record, result, derivedInRecord, caseSteps(), state);
    if (!status.IsOK())
        return status;
    return finishCase(*result, state.resultMade, status, linearPredictor(), false);
}

MCScore::MCStatus GZLRModel::finishCase(ScoreResult& result, bool made, MCScore::MCStatus status,
                                        double eta, bool nonzeroListed) {
    const double stdErr =
        predictionOnly_ || !hasCovariance_ ? 0.0 : standardError(nonzeroListed);
    const double trials = caseTrials();
    const double mu = timesTrials(inverseValue(eta), trials);
    if (binaryTarget_) {
        status = writeCategorical(static_cast<MLRResult&>(result), made, mu);
        return SoundScoreStatus(status, &result, predictionOnly_);
    }
    const bool sound = writeNumeric(static_cast<LRResult&>(result), made, mu, eta, stdErr, trials);
    return !status.IsOK() || sound ? status : MCScore::MCStatus(kNonFiniteResultStatus, false);
}

// What the general steps would read and accept for such a case, in the
// same order: a plain number as it is, then the numbers and factor values
// that their fields take as present.
bool GZLRModel::readPlainCase(const ScoreCaseRecord* record, ScoreResult* result,
                              bool derivedInRecord) {
    if (record == nullptr || result == nullptr ||
        result->GetScoreResultType() != caseSteps().resultType) {
        return false;
    }
    BindOnFirstCase(record, derivedInRecord);
    if (needDerivedPredictor_ && !derivedInRecord && GetTransformationDictionary() != nullptr) {
        return false;
    }
    const std::size_t count = predictorVars_.size();
    if (!record->IsIndexed() || caseValues_.size() != count || caseNumbers_.size() != count) {
        return false;
    }
    // Taken once: the stores below could otherwise make the compiler load
    // every vector's buffer again on each round.
    const std::vector<ScoreValue*>& entries = record->GetValues();
    ScoreValue* const* entry = entries.data();
    const std::size_t entryCount = entries.size();
    const ScoreDictVar* const* vars = predictorVars_.data();
    ScoreValue** values = caseValues_.data();
    double* numbers = caseNumbers_.data();
    const bool validate = validationCheck_;
    for (std::size_t k = 0; k < count; ++k) {
        const ScoreDictVar* var = vars[k];
        ScoreValue* value =
            var == nullptr ? nullptr
                           : PlainEntryOf(var, var->GetCaseIndex(), entry, entryCount, derivedInRecord);
        if (value == nullptr) {
            return false;
        }
        double x = 0.0;
        if (PlainNumberOf(*var, value, validate, x)) {
            numbers[k] = x;
        } else if (!presentValue(static_cast<int>(k), *var, value)) {
            return false;
        } else if (RoleOf(static_cast<int>(k)) != ROLE_FACTOR) {
            // A factor is matched by its value object and gets no number.
            numbers[k] = NumericValue::AsNumber(value)->GetDoubleValue();
        }
        values[k] = value;
    }
    return true;
}

// A number of a field that is not plain, or any value of a factor, when
// the field takes it as present: a value that it declares missing or
// refuses goes through the missing-value policy or the invalid-value
// treatment, which are left to the general steps.
bool GZLRModel::presentValue(int k, const ScoreDictVar& var, const ScoreValue* value) const {
    if (value == nullptr || (NumericValue::AsNumber(value) == nullptr && RoleOf(k) != ROLE_FACTOR)) {
        return false;
    }
    return !validationCheck_ || (!var.IsMissingValue(value) && var.IsValidValue(value));
}

bool GZLRModel::planCovers() {
    if (PlanIsCurrent(planStamp_))
        return planCovers_;
    const std::vector<double>& betas = estimatesByCategory_[responseRow()];
    plan_.Clear();
    // A row of another length than the parameters is left to the general
    // steps, which read it as they always have.
    planCovers_ = betas.size() == parameterMap_.size();
    // The predictors the design reads: neither the offset nor the trials.
    const int limit = static_cast<int>(std::min(
        {static_cast<std::size_t>(predictorVarCount_), caseValues_.size(), caseNumbers_.size()}));
    for (std::size_t j = 0; planCovers_ && j < betas.size(); ++j) {
        if (betas[j] == 0.0)
            continue;
        plan_.AddParameter(static_cast<int>(j), betas[j]);
        if (!ppcMatrix_)
            continue;
        bool pastLimit = false;
        ppcMatrix_->VisitCells(static_cast<int>(j), [&](int k, const ScoreValue* cell) {
            // The cells come in predictor order: the design stops at the
            // first one beyond the limit.
            pastLimit = pastLimit || k >= limit;
            if (pastLimit || !planCovers_)
                return;
            const NumericValue* exponent = NumericValue::AsNumber(cell);
            if (RoleOf(k) == ROLE_FACTOR)
                plan_.AddFactorTerm(k, cell);
            else if (exponent != nullptr)
                plan_.AddCovariateTerm(k, exponent);
            else
                planCovers_ = false;
        });
    }
    return planCovers_;
}

// The same terms in the same order as linearPredictor: the estimates that
// are 0 leave their design value 0 and add nothing.
double GZLRModel::plainLinearPredictor() {
    std::fill(designVector_.begin(), designVector_.end(), 0.0);
    double eta = plan_.Eta(caseValues_.data(), caseNumbers_.data(), designVector_.data(), nonzero_);
    if (offsetKind_ == KIND_VALUE)
        eta += offsetValue_;
    else if (offsetKind_ == KIND_VARIABLE)
        eta += caseNumbers_[predictorVarCount_];
    return eta;
}

void GZLRModel::displayDistribution(std::ostream& out) const {
    out << "Distribution: " << DistributionWord(distribution_);
    if (distribution_ != DistBinomial) {
        out << std::endl;
        return;
    }
    if (binaryTarget_) {
        out << "target is binary" << std::endl;
        return;
    }
    out << "events and trials: ";
    if (trialsKind_ == KIND_VARIABLE)
        out << "Trials variable = " << trialsVar_->GetName() << std::endl;
    else if (trialsKind_ == KIND_VALUE)
        out << "Trials const = " << trialsValue_ << std::endl;
}

void GZLRModel::displayLink(std::ostream& out) const {
    out << "Link function: ";
    const char* word = LinkWord(link_);
    if (word == nullptr)
        return;
    out << word;
    if (link_ == LinkNegBin)
        out << "  Parameter = " << linkParameter_;
    else if (link_ == LinkOddsPower || link_ == LinkPower)
        out << "  Link parameter = " << linkParameter_;
    out << std::endl;
}

void GZLRModel::Display(std::ostream& out) const {
    out << "Begin display of GZLRModel" << std::endl;
    displayDistribution(out);
    displayLink(out);
    if (offsetKind_ == KIND_VARIABLE)
        out << "Offset variable = " << offsetVar_->GetName() << std::endl;
    else if (offsetKind_ == KIND_VALUE)
        out << "Offset value = " << offsetValue_ << std::endl;
    RegressionModel::Display(out);
    out << "End display of GZLRModel" << std::endl;
}

} // namespace MCQuillon_931
