#pragma once
// A PMML RegressionModel: its RegressionTables over the model's inputs and
// the normalization that turns their values into the prediction
// (regression, one table) or the category probabilities (classification,
// one table per target category, or one table for a two-category target).
//
// Scoring: an input that is missing makes the case's result missing with
// status 90029, unless the MiningField gives a replacement (missing-value
// policy "substitute", the default) or the policy is "ignore" (the input's
// terms are left out); an invalid one, with status 90032, unless its
// invalidValueTreatment takes it as missing or as it stands. A result that is not finite
// is missing too, with status 90030.

#include "core_interface/models/BaseModel.h"
#include "core_interface/records/ScoreStatusCodes.h"
#include "regression_plugin/RegressionInputs.h"
#include "regression_plugin/RegressionNormalization.h"
#include "regression_plugin/RegressionTable.h"

#include <vector>

namespace MCQuillon_931 {

class RegressionTableModel : public BaseModel {
public:
    explicit RegressionTableModel(RegressionNormalization normalization);
    ~RegressionTableModel() override;

    RegressionInputs& GetInputs() { return inputs_; }
    const RegressionInputs& GetInputs() const { return inputs_; }
    void AddTable(RegressionTable table) { tables_.push_back(std::move(table)); }
    const std::vector<RegressionTable>& GetTables() const { return tables_; }
    // Gives the field the target role too.
    bool SetTargetVar(const ScoreDictVar* target);
    // A classification scores one table per target category.
    void SetClassification(bool classification) { classification_ = classification; }
    bool IsClassification() const { return classification_; }
    RegressionNormalization GetNormalization() const { return normalization_; }

    // Inline on purpose: a host that loads the plug-in at run time calls it
    // without linking against it.
    void SetScoreCaseValidationCheck(bool check) { validationCheck_ = check; }
    bool GetScoreCaseValidationCheck() const { return validationCheck_; }

    // Binds the tables' values to the target's categories (a single table
    // of a two-category target implies the other category's, of value 0);
    // false when the tables do not cover the target's categories.
    bool Setup() override;
    MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                               bool derivedInRecord) override;
    ModelType GetModelType() const override { return MT_REGTABLE; }
    ScoreDictionary* GetVarsOfRole(VarRole role) const override;
    const ScoreDictVar* GetTargetVar() const override { return target_; }
    void SetPredictionOnly(bool predictionOnly) override { predictionOnly_ = predictionOnly; }
    bool GetPredictionOnly() const override { return predictionOnly_; }
    void Display(std::ostream& out) const override;

private:
    // Each false when the result is not finite (and is left unset).
    bool scoreRegression(ScoreResult& result, bool skipMissing) const;
    bool scoreClassification(ScoreResult& result, bool skipMissing);
    bool probabilitiesAreSound() const;
    void probabilitiesFromValues();
    ScoreResult* acquireResult(ScoreResult*& result) const;
    static void writeMissing(ScoreResult& result);

    bool classification_ = false;
    RegressionNormalization normalization_;
    RegressionInputs inputs_;
    std::vector<RegressionTable> tables_;
    const ScoreDictVar* target_ = nullptr;
    std::size_t categoryCount_ = 0;
    bool validationCheck_ = true;
    bool predictionOnly_ = false;
    // Work areas of one case: the tables' values, in table order (an
    // implied last table of value 0 for a single-table binary model), and
    // the category of each.
    std::vector<double> values_;
    std::vector<int> categoryOfValue_;
};

} // namespace MCQuillon_931
