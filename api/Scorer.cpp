#include "api/CaseFeeder.h"
#include "api/DocumentCodes.h"
#include "api/InternalVisibility.h"
#include "api/ModelImpl.h"
#include "api/ResultsFiller.h"
#include "api/ScorerPaths.h"
#include "core_interface/errors/ScoringLog.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "families/LRModel.h"
#include "model/RegressionModel.h"
#include "regression_plugin/RegressionTableModel.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace quillon {

namespace {

std::atomic<bool> gPlannedRows{true};
std::atomic<std::size_t> gPlannedRowsScored{0};

// Rows per block: long enough runs of each column for the prefetcher, and
// a block's buffers still fit the second-level cache (1024 measured best,
// against 256, 512 and 2048).
constexpr std::size_t kBlockRows = 1024;

ScoreModel::MVPolicy PolicyOf(MissingPolicy policy, ScoreModel::MVPolicy modelDefault) {
    switch (policy) {
    case MissingPolicy::Substitute:
        return ScoreModel::MV_SUBSTITUTE;
    case MissingPolicy::Missing:
        return ScoreModel::MV_MISSING_PREDICTION;
    case MissingPolicy::StatusOnly:
        return ScoreModel::MV_STATUS_ONLY;
    case MissingPolicy::Ignore:
        return ScoreModel::MV_IGNORE;
    case MissingPolicy::ModelDefault:
        break;
    }
    return modelDefault;
}

// Each plug-in's models share one class with an inline setter: a
// RegressionModel document's is RegressionTableModel, every other model
// FamilyOf accepts is a general regression RegressionModel.
void SetValidation(ScoreModel& model, bool validation) {
    if (model.GetModelType() == ScoreModel::MT_REGTABLE)
        static_cast<MCQuillon_931::RegressionTableModel&>(model).SetScoreCaseValidationCheck(
            validation);
    else
        static_cast<MCQuillon_931::RegressionModel&>(model).SetScoreCaseValidationCheck(validation);
}

// Every setting is written, so that a model an earlier scorer used keeps
// nothing of that scorer's options.
void ApplyOptions(ScoreModel& model, const ScoreOptions& options,
                  ScoreModel::MVPolicy modelDefault) {
    model.SetMissingValuePolicy(PolicyOf(options.missingPolicy, modelDefault));
    model.SetPredictionOnly(options.predictionOnly);
    SetValidation(model, options.validation);
}

// The model's plan for plain rows, when it applies as the model is set now.
// A traced run keeps the per-case path: the trace shows each case's steps.
const MCQuillon_931::RowBlockPlan* PlanOf(const ScoreModel& model) {
    if (!gPlannedRows.load(std::memory_order_relaxed) ||
        ScoringLog::GetInstance()->GetLevel() > 0 || model.GetModelType() != ScoreModel::MT_LR)
        return nullptr;
    const MCQuillon_931::RowBlockPlan* plan =
        static_cast<const MCQuillon_931::LRModel&>(model).GetRowBlockPlan();
    return plan != nullptr && plan->Applies() ? plan : nullptr;
}

// One block's inputs, column by column (in the Batch's arrays or in
// buffers of their own).
class RowBlock {
public:
    void Size(std::size_t inputs) {
        inputs_.resize(inputs * kBlockRows);
        buffers_.resize(inputs);
        for (std::size_t i = 0; i < inputs; ++i)
            buffers_[i] = inputs_.data() + i * kBlockRows;
        inputColumns_.resize(inputs);
        mayHoldZero_.resize(inputs);
        plain_.resize(kBlockRows);
    }
    double* const* Buffers() { return buffers_.data(); }
    const double** Inputs() { return inputColumns_.data(); }
    std::uint8_t* MayHoldZero() { return mayHoldZero_.data(); }
    std::uint8_t* Plain() { return plain_.data(); }

private:
    std::vector<double> inputs_;
    std::vector<double*> buffers_;
    std::vector<const double*> inputColumns_;
    std::vector<std::uint8_t> mayHoldZero_;
    std::vector<std::uint8_t> plain_;
};

} // namespace

namespace detail {

void EnablePlannedRows(bool enabled) {
    gPlannedRows.store(enabled, std::memory_order_relaxed);
}

std::size_t PlannedRowsScored() {
    return gPlannedRowsScored.load(std::memory_order_relaxed);
}

} // namespace detail

class QUILLON_INTERNAL Scorer::Impl {
public:
    Impl(std::shared_ptr<const Model::Impl> model, const ScoreOptions& options)
        : model_(std::move(model)), scoring_(model_->CheckOut()),
          record_(*scoring_->GetDictionary()), feeder_(record_, *scoring_->GetDictionary()),
          filler_(model_->Layout(), model_->Columns(), options.predictionOnly) {
        ApplyOptions(*scoring_, options, model_->DefaultPolicy());
    }

    ~Impl() {
        delete result_;
        model_->CheckIn(std::move(scoring_));
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // `into` null: into the Results' own arrays.
    void Score(const Batch& cases, Results& results, const ResultSpans* into) {
        feeder_.Bind(cases);
        if (into != nullptr)
            filler_.Prepare(results, cases.Rows(), *into);
        else
            filler_.Prepare(results, cases.Rows());
        const MCQuillon_931::RowBlockPlan* plan =
            filler_.TakesPlannedRows() ? PlanOf(*scoring_) : nullptr;
        if (plan != nullptr && feeder_.BindPlainRows(plan->Inputs())) {
            ScoreInBlocks(*plan, cases.Rows(), results);
        } else {
            for (std::size_t row = 0; row < cases.Rows(); ++row)
                ScoreCase(row, results);
        }
        detail::ResultsFiller::SetTallies(results, feeder_.Tallies());
    }

private:
    void ScoreCase(std::size_t row, Results& results) {
        detail::ResultsFiller::NoteFirstInvalid(results, row, feeder_.SetRow(row));
        MCScore::MCStatus status = scoring_->GetScore(&record_, result_, false);
        if (!status.IsOK())
            filler_.FillUnscored(results, row, status.GetErrorCode());
        else
            filler_.FillScored(results, row, CheckedResult());
    }

    // Each block through the plan; the rows it cannot take, in row order
    // among the others, through the per-case path, so that tallies and
    // first rows come out as they would case by case.
    void ScoreInBlocks(const MCQuillon_931::RowBlockPlan& plan, std::size_t rows,
                       Results& results) {
        block_.Size(plan.Inputs().size());
        for (std::size_t first = 0; first < rows; first += kBlockRows) {
            const std::size_t count = std::min(kBlockRows, rows - first);
            feeder_.ReadPlainRows(first, count, block_.Buffers(), block_.Inputs(),
                                  block_.MayHoldZero(), block_.Plain());
            plan.ScoreRows(count, block_.Inputs(), block_.MayHoldZero(),
                           filler_.PlannedOutputs(first));
            std::uint8_t* plain = block_.Plain();
            filler_.FillPlannedRows(results, first, count, plain);
            std::size_t planned = 0;
            for (std::size_t r = 0; r < count; ++r) {
                planned += plain[r];
                if (plain[r] == 0)
                    ScoreCase(first + r, results);
            }
            gPlannedRowsScored.fetch_add(planned, std::memory_order_relaxed);
        }
    }

    // A scored case must have a result of the kind its columns were laid
    // out for; anything else is the model's fault, not the case's.
    const ScoreResult& CheckedResult() const {
        if (result_ == nullptr)
            throw Error(Error::Kind::DocumentRefused, api::kUnscorableModelCode,
                        model_->Name() + ": the model reported a case scored without a result");
        if (result_->GetScoreResultType() != model_->Layout().resultType)
            throw Error(Error::Kind::DocumentRefused, api::kUnscorableModelCode,
                        model_->Name() + ": the model gave a result of type " +
                            std::to_string(result_->GetScoreResultType()) + " where type " +
                            std::to_string(model_->Layout().resultType) + " was expected");
        return *result_;
    }

    std::shared_ptr<const Model::Impl> model_;
    std::unique_ptr<ScoreModel> scoring_;
    BaseCaseRecord record_;
    api::CaseFeeder feeder_;
    detail::ResultsFiller filler_;
    ScoreResult* result_ = nullptr; // reused from case to case; owned
    RowBlock block_;
};

Scorer::Scorer(const Model& model, const ScoreOptions& options)
    : impl_(std::make_unique<Impl>(model.impl_, options)) {}

Scorer::~Scorer() = default;
Scorer::Scorer(Scorer&&) noexcept = default;
Scorer& Scorer::operator=(Scorer&&) noexcept = default;

Results Scorer::Score(const Batch& cases) {
    Results results;
    Score(cases, results);
    return results;
}

void Scorer::Score(const Batch& cases, Results& results) {
    if (!impl_)
        throw Error(Error::Kind::InvalidArgument, 0, "the scorer was moved from");
    impl_->Score(cases, results, nullptr);
}

void Scorer::Score(const Batch& cases, Results& results, const ResultSpans& into) {
    if (!impl_)
        throw Error(Error::Kind::InvalidArgument, 0, "the scorer was moved from");
    impl_->Score(cases, results, &into);
}

} // namespace quillon
