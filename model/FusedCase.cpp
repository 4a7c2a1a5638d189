// RegressionModel: the fused path of the common case, where every value is
// a plain number at its bound position and the design is made of covariate
// powers. It does what the general steps do for such a case, in tight loops
// over flat arrays; anything else is left to the general steps.

#include "model/PPCMatrix.h"
#include "model/RegressionModel.h"

#include <algorithm>

namespace MCQuillon_931 {

// The variables' side of what BeginPlainCase tests per predictor (the
// field's kind, whether it is derived, its position) stays the same from
// case to case until a field, the setup or the binding moves.
void RegressionModel::makePlainRead(std::size_t count, ReadVariant read) {
    PlainReadPlan& plan = plainRead_;
    plan = PlainReadPlan{};
    plan.made = true;
    plan.read = read;
    plan.count = count;
    plan.fieldEdits = ScoreDictVar::EditCount();
    plan.setup = setupGeneration_;
    plan.binding = bindGeneration_;
    const bool byVariable = read == ReadVariant::BY_VARIABLE;
    if (count > predictorVars_.size() || (!byVariable && casePositions_.size() < count)) {
        return;
    }
    plan.positions.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const ScoreDictVar* var = predictorVars_[k];
        if (var == nullptr || !var->IsPlainNumeric()) {
            return;
        }
        const int position = byVariable ? var->GetCaseIndex() : casePositions_[k];
        if (position < 0) {
            return;
        }
        plan.derived = plan.derived || var->IsDerived();
        plan.positions.push_back(position);
        plan.entriesNeeded = std::max(plan.entriesNeeded, static_cast<std::size_t>(position) + 1);
    }
    plan.readable = true;
}

bool RegressionModel::CompileCovariateTerms(const std::vector<double>& weights, std::size_t first,
                                            int count, CovariateTerms& terms) const {
    terms.Clear();
    const std::size_t planned = ppcMatrix_ ? (refreshCellPlan(), cellTermStart_.size() - 1) : 0;
    const int limit = cellLimit(count);
    for (std::size_t j = first; j < weights.size(); ++j) {
        if (weights[j] == 0.0) {
            continue;
        }
        terms.AddParameter(weights[j]);
        if (j >= planned) {
            continue;
        }
        for (std::size_t t = cellTermStart_[j]; t < cellTermStart_[j + 1]; ++t) {
            const CellTerm& term = cellTerms_[t];
            // The cells are in predictor order: the rest lie beyond the limit.
            if (term.predictor >= limit) {
                break;
            }
            const NumericValue* exponent = NumericValue::AsNumber(term.cell);
            if (RoleOf(term.predictor) == ROLE_FACTOR || exponent == nullptr) {
                return false;
            }
            terms.AddTerm(term.predictor, exponent);
        }
    }
    terms.Finish();
    return true;
}

} // namespace MCQuillon_931
