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
#include "regression_plugin/RegressionInputs.h"
#include "regression_plugin/RegressionNormalization.h"
#include "regression_plugin/RegressionTable.h"

#include <vector>

namespace MCQuillon_931 {

class RegressionTableModel : public BaseModel {
public:
    // The status of a case whose result is missing: the one the host
    // already reports for a missing predictor value.
    static constexpr long kMissingValueStatus = 90029;
    // The status of a case whose prediction or probabilities came out
    // infinite or not a number (a table value beyond the double range):
    // the code the general regression families report for it.
    static constexpr long kNonFiniteResultStatus = 90030;
    // The status of a case whose probabilities do not each lie in [0, 1]
    // and add up to 1 (simplemax over negative values, none with tables
    // that sum past 1): the general regression families' code for it.
    static constexpr long kUnsoundProbabilitiesStatus = 90031;
    // The status of a case with an input value that its field declares
    // invalid, under invalidValueTreatment returnInvalid (the default).
    static constexpr long kInvalidValueStatus = 90032;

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
