/*
 * Composes a one-line description of a model from what the model itself reports: its type, mapped
 * to a class name by a fixed switch, its target and the size of its predictor dictionary. Nothing
 * is kept between calls.
 */
#include "api/ModelSummary.h"

#include "core_interface/dictionary/ScoreDictionary.h"

#include <filesystem>
#include <memory>

namespace quillon::api {

namespace {

const char* ClassNameOf(ScoreModel::ModelType type) {
    switch (type) {
    case ScoreModel::MT_MLR:
        return "MLRModel";
    case ScoreModel::MT_CLR:
        return "CLRModel";
    case ScoreModel::MT_LR:
        return "LRModel";
    case ScoreModel::MT_BLR:
        return "BLRModel";
    case ScoreModel::MT_GLR:
        return "GLRModel";
    case ScoreModel::MT_GZLR:
        return "GZLRModel";
    case ScoreModel::MT_ORDINAL:
        return "ordinal model";
    case ScoreModel::MT_COXREG:
    case ScoreModel::MT_CSCOXREG:
        return "CoxRegModel";
    case ScoreModel::MT_REGTABLE:
        return "RegressionTableModel";
    default:
        return "model";
    }
}

} // namespace

std::string ModelSummary(const ScoreModel& model, const std::string& name,
                         const std::string& pluginPath) {
    // The dictionary is owned here and deleted on return. A null one counts as 0 input fields, and
    // a null target prints as none.
    std::unique_ptr<ScoreDictionary> inputs(model.GetVarsOfRole(ScoreModel::ROLE_PREDICTOR));
    const ScoreDictVar* target = model.GetTargetVar();
    // Only the last part of the path is shown: /a/b/x.so gives x.so.
    return name + ": " + ClassNameOf(model.GetModelType()) + " (model type " +
           std::to_string(model.GetModelType()) + "), target " +
           (target != nullptr ? target->GetName() : "none") + ", " +
           std::to_string(inputs ? inputs->GetNumVars() : 0) + " input fields, read by " +
           std::filesystem::path(pluginPath).filename().string();
}

} // namespace quillon::api
