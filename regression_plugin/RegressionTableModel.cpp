/*
 * Scores one record at a time: the record is read into inputs_, the tables are evaluated on it,
 * and the normalized values go into a result object that is reused between calls where its type
 * fits. Setup has to succeed after the tables, target and classification flag are set, since
 * classification scoring indexes the work areas it sizes. Those work areas belong to the model and
 * are overwritten by scoring, so one model object handles one case at a time. A case that fails
 * after reading has begun gets a missing result and a status naming the reason.
 */
#include "regression_plugin/RegressionTableModel.h"

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/dictionary/CategorySet.h"
#include "regression_plugin/CategoryTableResult.h"
#include "regression_plugin/RegressionTableResult.h"

#include <cmath>
#include <memory>

namespace MCQuillon_931 {

namespace {

// The role is asked for the source's own variable, because the clone is a different object. The
// target dictionary receives clones only.
void CopyVarsOfRole(const BaseModel& model, const ScoreDictionary& source, ScoreModel::VarRole role,
                    ScoreDictionary& into) {
    for (const ScoreDictVar* var : source.GetVars())
        if (model.GetVarRole(var) == role)
            into.AddVar(var->GetName(), var->Clone());
}

// How far one case's probabilities may add up away from 1: the rounding of
// a few dozen normalised terms, far below any real fault.
constexpr double kProbabilitySumTolerance = 1e-9;

} // namespace

RegressionTableModel::RegressionTableModel(RegressionNormalization normalization)
    : normalization_(normalization) {}

RegressionTableModel::~RegressionTableModel() = default;

// target_ changes only once the role has been accepted, so a failed call keeps the earlier target.
// The pointer is stored without ownership and must stay valid while the model uses it.
bool RegressionTableModel::SetTargetVar(const ScoreDictVar* target) {
    if (target == nullptr || !SetVarRole(target, ROLE_TARGET))
        return false;
    target_ = target;
    return true;
}

bool RegressionTableModel::Setup() {
    if (tables_.empty())
        return false;
    // Cleared first so that a repeated Setup does not append to the old mapping.
    categoryOfValue_.clear();
    // A regression needs exactly one table and does not use the work areas, so they are not sized
    // for it.
    if (!classification_)
        return tables_.size() == 1;
    categoryCount_ = target_ != nullptr ? static_cast<std::size_t>(target_->GetNumCategories()) : 0;
    // Keeps table order, which may differ from category order: tables for categories 2, 0, 1 give
    // {2, 0, 1}. A single table for category 1 of two gives {1, 0}.
    for (const RegressionTable& table : tables_)
        categoryOfValue_.push_back(table.category);
    // A single table of a two-category target: the other category's table
    // is implied, with the value 0.
    if (categoryCount_ == 2 && tables_.size() == 1)
        categoryOfValue_.push_back(1 - tables_.front().category);
    values_.assign(categoryOfValue_.size(), 0.0);
    // Compares counts only, so the tables must have been added with distinct categories. Two
    // tables for three categories give false.
    return categoryOfValue_.size() == categoryCount_;
}

// The caller's pointer must be null or a heap object, since one of the wrong type is deleted and
// replaced.
ScoreResult* RegressionTableModel::acquireResult(ScoreResult*& result) const {
    const ScoreResult::ResultType wanted =
        classification_ ? CategoryTableResult::kResultType : RegressionTableResult::kResultType;
    if (result != nullptr && result->GetScoreResultType() == wanted)
        return result;
    delete result;
    // Nulled before the allocation, so the caller is not left with a dangling pointer if new
    // throws.
    result = nullptr;
    if (classification_)
        result = new CategoryTableResult(target_);
    else
        result = new RegressionTableResult(target_);
    return result;
}

// The casts rest on the result type; acquireResult hands out only these two classes.
void RegressionTableModel::writeMissing(ScoreResult& result) {
    if (result.GetScoreResultType() == CategoryTableResult::kResultType)
        static_cast<CategoryTableResult&>(result).SetMissing();
    else
        static_cast<RegressionTableResult&>(result).SetMissing();
}

MCScore::MCStatus RegressionTableModel::GetScore(const ScoreCaseRecord* record,
                                                 ScoreResult*& result, bool derivedInRecord) {
    // Returns before result is touched, so here it may still be null or hold the previous case.
    if (record == nullptr || tables_.empty())
        return MCScore::MCStatus(kMissingValueStatus, false);
    ScoreResult& out = *acquireResult(result);
    const MVPolicy policy = GetMissingValuePolicy();
    const bool substitute = policy == MV_SUBSTITUTE;
    // Whatever policy is not one of these three counts as ignore.
    const bool ignore =
        policy != MV_SUBSTITUTE && policy != MV_MISSING_PREDICTION && policy != MV_STATUS_ONLY;
    // Null when the record already carries the derived values or when no input is derived, so they
    // are not computed from the transformations.
    const TransformationDictionary* transformations =
        derivedInRecord || !inputs_.HasDerivedField() ? nullptr : GetTransformationDictionary();
    const InputState state = inputs_.Read(*record, transformations, validationCheck_, substitute);
    if (state == InputState::Invalid) {
        writeMissing(out);
        return MCScore::MCStatus(kInvalidValueStatus, false);
    }
    // Under ignore the case goes on and Evaluate drops the affected terms: 1 + 2a + 3b with a = 4
    // and b missing gives 9. An invalid input was already refused above, whatever the policy.
    if (state == InputState::Missing && !ignore) {
        writeMissing(out);
        return MCScore::MCStatus(kMissingValueStatus, false);
    }
    const bool finite =
        classification_ ? scoreClassification(out, ignore) : scoreRegression(out, ignore);
    if (!finite) {
        writeMissing(out);
        return MCScore::MCStatus(kNonFiniteResultStatus, false);
    }
    // Finite values can still be no probabilities: with method none, 0.7 and 0.6 leave -0.3 for a
    // third category. The result is already filled by now, so writeMissing has to overwrite it.
    if (classification_ && !probabilitiesAreSound()) {
        writeMissing(out);
        return MCScore::MCStatus(kUnsoundProbabilitiesStatus, false);
    }
    return MCScore::MCStatus();
}

bool RegressionTableModel::scoreRegression(ScoreResult& result, bool skipMissing) const {
    const double y = tables_.front().Evaluate(inputs_, skipMissing);
    const double prediction = NormalizeRegressionValue(normalization_, y);
    // Tested after normalizing, because exp can overflow for a finite y such as 1000.
    if (!std::isfinite(prediction))
        return false;
    static_cast<RegressionTableResult&>(result).SetNumber(prediction);
    return true;
}

void RegressionTableModel::probabilitiesFromValues() {
    // Needs exactly two values, and the second is replaced whatever it was. With logit, a first
    // value of 2 gives 0.881 and 0.119.
    if (IsBinaryOnlyNormalization(normalization_)) {
        // The first table's probability; the other category has the rest.
        values_[0] = NormalizeRegressionValue(normalization_, values_[0]);
        values_[1] = 1.0 - values_[0];
        return;
    }
    NormalizeCategoryValues(normalization_, values_);
}

bool RegressionTableModel::probabilitiesAreSound() const {
    double sum = 0.0;
    for (double probability : values_) {
        // The sum alone would not do: 1.2 and -0.2 add up to 1.
        if (probability < 0.0 || probability > 1.0)
            return false;
        sum += probability;
    }
    return std::fabs(sum - 1.0) <= kProbabilitySumTolerance;
}

bool RegressionTableModel::scoreClassification(ScoreResult& result, bool skipMissing) {
    for (std::size_t t = 0; t < tables_.size(); ++t)
        values_[t] = tables_[t].Evaluate(inputs_, skipMissing);
    // An infinite table value has no softmax (inf - inf) and makes the
    // other methods' rest meaningless.
    for (std::size_t t = 0; t < tables_.size(); ++t)
        if (!std::isfinite(values_[t]))
            return false;
    probabilitiesFromValues();
    // Finite table values can still fail here, as when simplemax divides by a sum of 0. Checking
    // before the writes below keeps a rejected case out of the result.
    for (double probability : values_)
        if (!std::isfinite(probability))
            return false;
    auto& categorical = static_cast<CategoryTableResult&>(result);
    // The first of equally probable categories, in table order, wins.
    std::size_t best = 0;
    // v counts tables, while the result is indexed by category. With categories {2, 0, 1} and
    // values {0.2, 0.5, 0.3}, best is 1 and the predicted category 0.
    for (std::size_t v = 0; v < values_.size(); ++v) {
        categorical.SetProbability(static_cast<std::size_t>(categoryOfValue_[v]), values_[v]);
        if (values_[v] > values_[best])
            best = v;
    }
    categorical.SetPredicted(categoryOfValue_[best]);
    return true;
}

// The caller owns the returned dictionary; the unique_ptr frees it if copying throws. Either
// source may be null, and with both null the result is empty.
ScoreDictionary* RegressionTableModel::GetVarsOfRole(VarRole role) const {
    auto result = std::make_unique<BaseDictionary>();
    if (const ScoreDictionary* dictionary = GetDictionary())
        CopyVarsOfRole(*this, *dictionary, role, *result);
    if (const ScoreDictionary* transformations = GetTransformationDictionary())
        CopyVarsOfRole(*this, *transformations, role, *result);
    return result.release();
}

void RegressionTableModel::Display(std::ostream& out) const {
    out << "Begin display of RegressionTableModel" << std::endl;
    out << "functionName: " << (classification_ ? "classification" : "regression") << std::endl;
    out << "normalizationMethod: " << RegressionNormalizationText(normalization_) << std::endl;
    out << "target: " << (target_ != nullptr ? target_->GetName() : "none") << std::endl;
    out << "inputs: " << inputs_.GetCount() << std::endl;
    for (int input = 0; input < inputs_.GetCount(); ++input)
        out << '\t' << inputs_.GetField(input)->GetName()
            << (inputs_.IsCategorical(input) ? " (categorical)" : " (continuous)") << std::endl;
    for (const RegressionTable& table : tables_) {
        out << "RegressionTable";
        // The category is -1 for a regression, which must be ruled out before the cast to an
        // unsigned index.
        if (table.category >= 0 && target_ != nullptr && target_->GetCategorySet() != nullptr)
            out << " targetCategory "
                << target_->GetCategorySet()
                       ->GetCategories()[static_cast<std::size_t>(table.category)]
                       .GetString();
        out << ": intercept " << table.intercept << ", " << table.numericTerms.size()
            << " numeric, " << table.categoricalTerms.size() << " categorical, "
            << table.productTerms.size() << " product terms" << std::endl;
    }
    out << "End display of RegressionTableModel" << std::endl;
}

} // namespace MCQuillon_931
