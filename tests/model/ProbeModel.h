#pragma once
// A minimal family for the model-core tests: it registers the categories it
// is given, resolves its predictors, makes the tables, and scores a case by
// running the shared steps with the variants a test picks, predicting the
// sum of the predictor numbers.

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "families/LRResult.h"
#include "model/RegressionModel.h"

#include <memory>
#include <string>
#include <vector>

namespace MCQuillon_931::testing {

inline ScoreResult* MakeProbeResult(const ScoreDictVar* target) {
    return new LRResult(target);
}

class ProbeModel : public RegressionModel {
public:
    explicit ProbeModel(ModelType type = MT_LR) : type_(type) {
        steps.resultType = ScoreResult::RT_LR;
        steps.makeResult = &MakeProbeResult;
    }

    void SetCategories(std::vector<std::string> categories) { categories_ = std::move(categories); }

    bool SetUpFamily() override {
        for (std::size_t c = 0; c < categories_.size(); ++c) {
            AddCategory(categories_[c], static_cast<int>(c));
        }
        const bool resolved = ResolvePredictorVariables();
        CreateTables();
        return resolved;
    }

    MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                               bool derivedInRecord) override {
        CaseState state;
        MCScore::MCStatus status = BeginCase(record, result, derivedInRecord, steps, state);
        if (!status.IsOK()) {
            return status;
        }
        double sum = 0.0;
        for (int k = 0; k < static_cast<int>(predictorVars_.size()); ++k) {
            sum += steps.numbers == NumberVariant::AT_READING
                       ? predictorValues_[k]
                       : NumberOf(caseValues_[k], predictorVars_[k]);
        }
        WriteNumericPrediction(result, state.resultMade, sum);
        return status;
    }

    ModelType GetModelType() const override { return type_; }

    // Read access to the work areas and steps for the tests.
    const std::vector<double>& Substitutes() const { return substitutes_; }
    const std::vector<double>& PredictorValues() const { return predictorValues_; }
    const std::vector<std::vector<int>>& PredictorLists() const { return predictorLists_; }
    const std::vector<double>& Estimates() const { return estimates_; }
    const std::vector<std::vector<double>>& EstimatesByCategory() const {
        return estimatesByCategory_;
    }
    const std::vector<int>& CasePositions() const { return casePositions_; }
    const std::vector<int>& DerivedPositions() const { return derivedPositions_; }
    const std::vector<int>& PredictorRoles() const { return predictorRoles_; }
    double CellDesign(int p, int count = -1) const { return DesignValueFromCells(p, count); }
    double ListDesign(int p, const DesignRule& rule) const { return DesignValueFromLists(p, rule); }
    void SetPredictorValue(int k, double v) { predictorValues_[k] = v; }
    // What reading leaves for predictor k: its value and that value's number.
    void SetCaseValue(int k, ScoreValue* v) {
        caseValues_[k] = v;
        caseNumbers_[k] = NumberOf(v, predictorVars_[k]);
    }

    CaseSteps steps;

private:
    ModelType type_;
    std::vector<std::string> categories_{"dummy"};
};

// A field for a hand-made dictionary.
inline ScoreDictVar* Field(const std::string& name,
                           ScoreDictVar::VarType type = ScoreDictVar::VAR_NUMERIC,
                           ScoreDictVar::MeasureLevel level = ScoreDictVar::ML_CONTINUOUS) {
    return new ScoreDictVar(name, type, level);
}

// A dictionary of continuous numeric fields with the given names.
inline BaseDictionary* NumericDictionary(const std::vector<std::string>& names) {
    auto* dictionary = new BaseDictionary();
    for (const std::string& name : names) {
        dictionary->AddVar(name, Field(name));
    }
    return dictionary;
}

} // namespace MCQuillon_931::testing
