#include "cli/ResultWriter.h"

#include "cli/CLRResultWriter.h"
#include "cli/CategoryTableResultWriter.h"
#include "cli/CoxRegResultWriter.h"
#include "cli/HostError.h"
#include "cli/LRResultWriter.h"
#include "cli/MLRResultWriter.h"
#include "api/ResultColumnRules.h"
#include "cli/RegressionTableResultWriter.h"

namespace quillon::host {

std::unique_ptr<ResultWriter> MakeResultWriter(const ScoreModel& model) {
    bool predictionOnly = model.GetPredictionOnly();
    const ScoreDictVar* target = model.GetTargetVar();
    bool continuousTarget = target != nullptr && !target->IsCategorical();
    switch (model.GetModelType()) {
    case ScoreModel::MT_LR:
    case ScoreModel::MT_GLR:
        return std::make_unique<LRResultWriter>(predictionOnly, api::UncertaintyOf(model));
    case ScoreModel::MT_MLR:
    case ScoreModel::MT_BLR:
    case ScoreModel::MT_ORDINAL:
        if (target != nullptr)
            return std::make_unique<MLRResultWriter>(api::CategoryColumnOrder(*target),
                                                     predictionOnly);
        break;
    case ScoreModel::MT_CLR:
        return std::make_unique<CLRResultWriter>();
    case ScoreModel::MT_GZLR:
        // A two-category target is scored as a classification.
        if (continuousTarget)
            return std::make_unique<LRResultWriter>(predictionOnly, api::UncertaintyOf(model));
        if (target != nullptr)
            return std::make_unique<MLRResultWriter>(api::CategoryColumnOrder(*target),
                                                     predictionOnly);
        break;
    case ScoreModel::MT_COXREG:
    case ScoreModel::MT_CSCOXREG:
        return std::make_unique<CoxRegResultWriter>();
    case ScoreModel::MT_REGTABLE:
        if (continuousTarget)
            return std::make_unique<RegressionTableResultWriter>();
        if (target != nullptr)
            return std::make_unique<CategoryTableResultWriter>(api::CategoryColumnOrder(*target),
                                                               predictionOnly);
        break;
    default:
        break;
    }
    throw HostError(ExitCode::DocumentRefused,
                    "error " + std::to_string(kUnscorableModelCode) +
                        ": the results of this model (model type " +
                        std::to_string(model.GetModelType()) +
                        ") have no CSV layout in this version of quillon");
}

} // namespace quillon::host
