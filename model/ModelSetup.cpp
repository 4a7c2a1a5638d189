// RegressionModel: the step between reading and scoring (FinishSetup) and
// the binding of variables to case positions on the first case.

#include "core_interface/values/NumericValue.h"
#include "core_interface/transformations/TransformationDictionary.h"
#include "model/ParamTable.h"
#include "model/RegressionModel.h"

#include <algorithm>

namespace MCQuillon_931 {

namespace {

std::vector<double> betasOfRow(const ParamTable* table, int row, int numParameters) {
    std::vector<double> betas(numParameters, 0.0);
    for (int p = 0; p < numParameters; ++p) {
        if (const ParamTableCell* cell = table == nullptr ? nullptr : table->GetCell(row, p)) {
            betas[p] = cell->GetBeta();
        }
    }
    return betas;
}

void bindCaseIndices(const ScoreDictionary& dictionary, const ScoreCaseRecord& record) {
    for (ScoreDictVar* var : dictionary.GetVars()) {
        var->SetCaseIndex(record.GetIndex(var->GetName()));
    }
}

} // namespace

bool RegressionModel::Setup() {
    if (setupFinished_)
        return false;
    // The predictor variables are resolved anew.
    ++setupGeneration_;
    return SetUpFamily();
}

bool RegressionModel::FinishSetup() {
    numParameters_ = static_cast<int>(parameterMap_.size());
    numPredictors_ = static_cast<int>(predictorVars_.size());
    estimates_ = betasOfRow(paramTable_.get(), 0, numParameters_);
    const int numCategories = static_cast<int>(categoryMap_.size());
    estimatesByCategory_.clear();
    for (int c = 0; c < numCategories; ++c) {
        estimatesByCategory_.push_back(betasOfRow(paramTable_.get(), c, numParameters_));
    }
    designVector_.assign(numParameters_, 0.0);
    predictorValues_.assign(numPredictors_, 0.0);
    caseValues_.assign(numPredictors_, nullptr);
    caseNumbers_.assign(numPredictors_, 0.0);
    if (predictorRoles_.empty()) {
        for (const ScoreDictVar* var : predictorVars_) {
            predictorRoles_.push_back(GetVarRole(var));
        }
    }
    if (GetMissingValuePolicy() == MV_SUBSTITUTE) {
        setUpSubstitutes();
    }
    if (!numericPPMatrix_.empty()) {
        setUpPredictorLists();
    }
    FinishFamilySetup();
    ++setupGeneration_;
    setupFinished_ = true;
    return true;
}

void RegressionModel::setUpSubstitutes() {
    substitutes_.assign(numPredictors_, NumericValue::GetSysmisValue());
    bool anySubstituted = false;
    for (int k = 0; k < numPredictors_; ++k) {
        const ScoreDictVar* var = predictorVars_[k];
        const int role = RoleOf(k);
        if (role == ROLE_COVARIATE && var != nullptr) {
            const ScoreVarStats* stats = var->GetVarStats();
            const ScoreValue* replacement =
                stats == nullptr ? nullptr : stats->GetMissingReplacement();
            if (replacement != nullptr) {
                substitutes_[k] = replacement->GetDouble();
                anySubstituted = true;
            }
        } else if (role == ROLE_FACTOR && allowMissingFactors_) {
            // Positive infinity matches no factor level, so every indicator
            // of the factor is 0 for the case.
            substitutes_[k] = NumericValue::GetInfinity();
            anySubstituted = true;
        }
    }
    if (!anySubstituted) {
        SetMissingValuePolicy(MV_MISSING_PREDICTION);
        substitutes_.clear();
    }
}

void RegressionModel::setUpPredictorLists() {
    predictorLists_.assign(numParameters_, {});
    designTerms_.clear();
    designTermStart_.assign(static_cast<std::size_t>(numParameters_) + 1, 0);
    const int rows = std::min(numParameters_, static_cast<int>(numericPPMatrix_.size()));
    for (int p = 0; p < rows; ++p) {
        const std::vector<double>& row = numericPPMatrix_[p];
        const int columns = std::min(numPredictors_, static_cast<int>(row.size()));
        for (int k = 0; k < columns; ++k) {
            if (!NumericValue::IsSystemMissingValue(row[k])) {
                predictorLists_[p].push_back(k);
                designTerms_.push_back({k, RoleOf(k) == ROLE_FACTOR, row[k]});
            }
        }
        designTermStart_[p + 1] = designTerms_.size();
    }
    for (int p = rows; p < numParameters_; ++p) {
        designTermStart_[p + 1] = designTerms_.size();
    }
    singleCovariate_.assign(numParameters_, -1);
    for (int p = 0; p < numParameters_; ++p) {
        const DesignTerm* term = designTerms_.data() + designTermStart_[p];
        if (designTermStart_[p + 1] - designTermStart_[p] == 1 && !term->factor &&
            term->level == 1.0) {
            singleCovariate_[p] = term->predictor;
        }
    }
}

void RegressionModel::SetUpDictVarIndex(const ScoreCaseRecord* record, bool derivedInRecord) {
    if (const ScoreDictionary* dictionary = GetDictionary()) {
        bindCaseIndices(*dictionary, *record);
    }
    const TransformationDictionary* transformations = GetTransformationDictionary();
    if (derivedInRecord && transformations != nullptr) {
        bindCaseIndices(*transformations, *record);
    }
    indicesBound_ = true;
    ++bindGeneration_;
    numPredictors_ = static_cast<int>(predictorVars_.size());
    casePositions_.assign(numPredictors_, -1);
    if (needDerivedPredictor_) {
        derivedPositions_.assign(numPredictors_, -1);
    }
    for (int k = 0; k < numPredictors_; ++k) {
        const ScoreDictVar* var = predictorVars_[k];
        if (var == nullptr) {
            continue;
        }
        if (var->IsDerived()) {
            if (needDerivedPredictor_) {
                derivedPositions_[k] = var->GetCaseIndex();
            }
            if (derivedInRecord) {
                casePositions_[k] = var->GetCaseIndex();
            }
        } else {
            casePositions_[k] = var->GetCaseIndex();
        }
    }
}

} // namespace MCQuillon_931
