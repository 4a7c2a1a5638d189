#include "api/CaseFeeder.h"
#include "api/DocumentCodes.h"
#include "api/InternalVisibility.h"
#include "api/ModelImpl.h"
#include "api/ResultsFiller.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "model/RegressionModel.h"
#include "regression_plugin/RegressionTableModel.h"

namespace quillon {

namespace {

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

} // namespace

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

    void Score(const Batch& cases, Results& results) {
        feeder_.Bind(cases);
        filler_.Prepare(results, cases.Rows());
        for (std::size_t row = 0; row < cases.Rows(); ++row) {
            detail::ResultsFiller::NoteFirstInvalid(results, row, feeder_.SetRow(row));
            MCScore::MCStatus status = scoring_->GetScore(&record_, result_, false);
            if (!status.IsOK())
                filler_.FillUnscored(results, row, status.GetErrorCode());
            else
                filler_.FillScored(results, row, CheckedResult());
        }
        detail::ResultsFiller::SetTallies(results, feeder_.Tallies());
    }

private:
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
    impl_->Score(cases, results);
}

} // namespace quillon
