/*
 * Derives the fixed shape of a model's results from its type and target, before any case is
 * scored. LayoutOf first settles the result kind, and the rest follows from it: the result type to
 * expect, the category order, the uncertainty cells that can be filled and finally the column
 * list. A model for which no kind is found gets no layout.
 */
#include "api/ResultLayout.h"

#include "api/ResultColumnRules.h"

namespace quillon::api {

namespace {

// Gives nothing for an unlisted type, and nothing for a type that needs a target but has none.
// LayoutOf relies on this when it dereferences the target of a Categorical model.
std::optional<ResultKind> KindOf(const ScoreModel& model) {
    const ScoreDictVar* target = model.GetTargetVar();
    switch (model.GetModelType()) {
    case ScoreModel::MT_LR:
    case ScoreModel::MT_GLR:
        return ResultKind::Continuous;
    case ScoreModel::MT_MLR:
    case ScoreModel::MT_BLR:
    case ScoreModel::MT_ORDINAL:
        if (target != nullptr)
            return ResultKind::Categorical;
        return std::nullopt;
    case ScoreModel::MT_CLR:
        return ResultKind::ConditionalLogistic;
    case ScoreModel::MT_GZLR:
        // A two-category target is scored as a classification.
        if (target == nullptr)
            return std::nullopt;
        return target->IsCategorical() ? ResultKind::Categorical : ResultKind::Continuous;
    case ScoreModel::MT_COXREG:
    case ScoreModel::MT_CSCOXREG:
        return ResultKind::Survival;
    default:
        return std::nullopt;
    }
}

ScoreResult::ResultType ResultTypeOf(ResultKind kind) {
    switch (kind) {
    case ResultKind::Continuous:
        return ScoreResult::RT_LR;
    case ResultKind::Categorical:
        return ScoreResult::RT_MLR;
    case ResultKind::ConditionalLogistic:
        return ScoreResult::RT_CLR;
    case ResultKind::Survival:
        break;
    }
    return ScoreResult::RT_COXREG;
}

// Reads the kind and the categories, so both must be set first. Categories a and b give predicted,
// probability(a), probability(b), confidence, status. ResultsFiller writes numeric cells by
// position, so a change of order here must be matched there.
std::vector<OutputColumn> ColumnsOf(const ResultLayout& layout) {
    std::vector<OutputColumn> columns;
    switch (layout.kind) {
    case ResultKind::Continuous:
        columns = {{"predicted", ColumnKind::Number},
                   {"stddev", ColumnKind::Number},
                   {"ci_lower", ColumnKind::Number},
                   {"ci_upper", ColumnKind::Number}};
        break;
    case ResultKind::Categorical:
        columns.push_back({"predicted", ColumnKind::Category});
        for (const std::string& category : layout.categories)
            columns.push_back({"probability(" + category + ")", ColumnKind::Number});
        columns.push_back({"confidence", ColumnKind::Number});
        break;
    case ResultKind::ConditionalLogistic:
        columns = {{"predicted", ColumnKind::Number}};
        break;
    case ResultKind::Survival:
        columns = {{"predicted", ColumnKind::Number}, {"cumhazard", ColumnKind::Number}};
        break;
    }
    columns.push_back({"status", ColumnKind::Status});
    return columns;
}

} // namespace

std::optional<ResultLayout> LayoutOf(const ScoreModel& model) {
    std::optional<ResultKind> kind = KindOf(model);
    if (!kind)
        return std::nullopt;
    ResultLayout layout;
    layout.kind = *kind;
    layout.resultType = ResultTypeOf(*kind);
    if (layout.kind == ResultKind::Categorical)
        layout.categories = CategoryColumnOrder(*model.GetTargetVar());
    if (layout.kind == ResultKind::Continuous) {
        // These flags empty cells, not columns: stddev and the bounds stay in the column list even
        // when they cannot be filled.
        const UncertaintyColumns shown = UncertaintyOf(model);
        layout.standardError = shown.standardError;
        layout.interval = shown.interval;
    }
    layout.columns = ColumnsOf(layout);
    return layout;
}

} // namespace quillon::api
