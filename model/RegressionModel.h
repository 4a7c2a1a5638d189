#pragma once
// The common base of the general regression model families: target,
// registries of parameters, predictors and target categories (each name gets
// a dense index in order of first registration), the parameter tables, the
// behaviour flags, and the per-case evaluation steps that every family's
// GetScore is built from.

#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/models/BaseModel.h"
#include "core_interface/records/MCStatus.h"
#include "core_interface/values/DateTimeValue.h"
#include "core_interface/values/NumericValue.h"
#include "model/CaseSteps.h"
#include "model/CovariateTerms.h"
#include "model/PPCMatrix.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class ScoreCaseRecord;
class ScoreDictVar;
class ScoreDictionary;
class ScoreResult;
class ScoreValue;

namespace MCQuillon_931 {

class ParamTable;
class PCovMatrix;

class RegressionModel : public BaseModel {
public:
    RegressionModel();
    RegressionModel(const RegressionModel&) = delete;
    RegressionModel& operator=(const RegressionModel&) = delete;
    ~RegressionModel() override;

    // ScoreModel slots defined here.
    void SetPredictionOnly(bool predictionOnly) override;
    ScoreDictionary* GetVarsOfRole(VarRole role) const override;
    const ScoreDictVar* GetTargetVar() const override;
    bool GetPredictionOnly() const override;
    void Display(std::ostream& out) const override;

    // Registries. A duplicate name is refused with false and changes nothing.
    bool AddPredictor(const std::string& name);
    bool AddParameter(const std::string& name, const std::string& label);
    int GetPredictorIndex(const std::string& name) const;
    int GetParameterIndex(const std::string& name) const;
    const std::map<std::string, int>& GetPredictorMap() const { return predictorMap_; }
    const std::map<std::string, int>& GetParameterMap() const { return parameterMap_; }
    const std::map<std::string, int>& GetCategoryMap() const { return categoryMap_; }
    std::vector<std::pair<std::string, int>> GetPredictorVector() const;
    std::vector<std::pair<std::string, int>> GetParameterVector() const;
    std::vector<std::pair<std::string, int>> GetCategoryVector() const;
    const std::vector<std::string>& GetParamLabels() const { return paramLabels_; }

    // The name under which a family without target categories stores its
    // single row of estimates; empty for the families with categories.
    virtual const std::string& GetDummyCategoryName() const;

    // Target. The name is looked up in the model's dictionary; an unknown
    // name returns false and keeps the previous target.
    bool SetTargetVar(const std::string& name);
    bool SetTargetVar(const ScoreDictVar* target);

    // Tables, owned by the model.
    ParamTable* GetParamTable() const { return paramTable_.get(); }
    PPCMatrix* GetPPCMatrix() { return ppcMatrix_.get(); }
    const PPCMatrix* GetPPCMatrix() const { return ppcMatrix_.get(); }
    PCovMatrix* GetPCovMatrix() { return pcovMatrix_.get(); }
    const PCovMatrix* GetPCovMatrix() const { return pcovMatrix_.get(); }
    std::vector<std::vector<double>>& GetNumericPPMatrix() { return numericPPMatrix_; }
    const std::vector<std::vector<double>>& GetNumericPPMatrix() const { return numericPPMatrix_; }
    // Makes the covariance matrix on first use; never null.
    PCovMatrix* CreatePCovMatrix();

    // Settings and flags.
    double GetDF() const { return df_; }
    void SetDF(double df) { df_ = df; }
    // Inline on purpose: a host that loads the plug-in at run time calls
    // these without linking against it.
    bool GetScoreCaseValidationCheck() const { return validationCheck_; }
    void SetScoreCaseValidationCheck(bool check) { validationCheck_ = check; }
    bool NeedDerivedPredictor() const { return needDerivedPredictor_; }
    void SetNeedDerivedPredictor(bool need) { needDerivedPredictor_ = need; }
    bool GetAllowMissingFactors() const { return allowMissingFactors_; }
    void SetAllowMissingFactors(bool allow) { allowMissingFactors_ = allow; }

    // Resolves the predictors and creates the tables, once, before the
    // reader fills them. A model that FinishSetup() has finished refuses a
    // second Setup() with false and stays as it is: setting up again would
    // leave its tables empty and every case scored 0 with status OK.
    bool Setup() final;
    bool IsSetupFinished() const { return setupFinished_; }

    // Turns the filled registries and tables into the scoring work areas;
    // called once by the reader after the tables are filled.
    bool FinishSetup();

protected:
    static void DisplayMap(const std::string& title, const std::map<std::string, int>& map,
                           std::ostream& out);
    static void DisplayMatrix(const std::string& title,
                              const std::vector<std::vector<double>>& matrix, std::ostream& out);

    // The family's part of Setup(): its categories, predictors and tables.
    virtual bool SetUpFamily() = 0;

    // Family Setup() helpers.
    bool AddCategory(const std::string& name, int index);
    // Resolves the predictor names, in name order, to their variables (data
    // dictionary first, then transformation dictionary) and roles; stops
    // with false at the first name that is in neither.
    bool ResolvePredictorVariables();
    // The ParamTable, PCovMatrix and PPCMatrix sized from the registries.
    void CreateTables();
    // The family's own preparation at the end of FinishSetup().
    virtual void FinishFamilySetup() {}

    // Binds every variable to its position in the case records (first case).
    void SetUpDictVarIndex(const ScoreCaseRecord* record, bool derivedInRecord);

    // Per-case steps (see CaseEvaluation.cpp). Each family picks its variants.
    // Steps 1 to 7: guard, binding, result object, derived record, reading,
    // numbers, validation with the missing-value policy.
    // On return the status is OK when the family goes on with step 8.
    MCScore::MCStatus BeginCase(const ScoreCaseRecord* record, ScoreResult*& result,
                                bool derivedInRecord, const CaseSteps& steps, CaseState& state);
    // Step 1: true when the record is there; otherwise status is 90029.
    static bool GuardRecord(const ScoreCaseRecord* record, GuardVariant variant,
                            MCScore::MCStatus& status);
    // Step 2.
    void BindOnFirstCase(const ScoreCaseRecord* record, bool derivedInRecord);
    // Step 3: keeps a result of the family's type, else replaces it with
    // make(target); true when the object was made in this call.
    bool AcquireResult(ScoreResult*& result, const CaseSteps& steps) const;
    // Step 4.
    void MakeDerivedRecord(const ScoreCaseRecord* record, bool derivedInRecord, CaseState& state);
    // Steps 5 to 7 over the predictor variables that steps names.
    void ReadPredictors(const ScoreCaseRecord* record, bool derivedInRecord, const CaseSteps& steps,
                        CaseState& state, ScoreResult* result, MCScore::MCStatus& status);
    ScoreValue* ReadByVariable(int k, const ScoreCaseRecord* record, bool derivedInRecord,
                               const CaseState& state) const;
    ScoreValue* ReadByPosition(int k, const ScoreCaseRecord* record, bool derivedInRecord) const;
    ScoreValue* ReadByPositionThenDerived(int k, const ScoreCaseRecord* record,
                                          bool derivedInRecord, const CaseState& state) const;
    // The number of a value: date-time values through the variable's
    // date-time type. A predictor without any value object counts as 0, as
    // the numbers read at reading time do. Inline: it runs per value.
    static double NumberOf(const ScoreValue* value, const ScoreDictVar* var) {
        if (const NumericValue* number = NumericValue::AsNumber(value)) {
            return number->GetDoubleValue();
        }
        if (value == nullptr) {
            return 0.0;
        }
        if (value->GetType() == ScoreValue::VAL_DATETIME) {
            const DateTimeValue::DateTimeType type =
                var == nullptr ? DateTimeValue::DT_NONE : var->GetDateTimeType();
            return static_cast<const DateTimeValue*>(value)->GetDoubleValue(type);
        }
        return value->GetDouble();
    }
    // The common value, with no virtual call: a finite number of a numeric
    // field that declares nothing a number could hit is present as it is
    // (without validation any number is). False sends the value through
    // the full read and tests.
    static bool PlainNumberOf(const ScoreDictVar& var, const ScoreValue* value, bool validate,
                              double& x) {
        const NumericValue* number = NumericValue::AsNumber(value);
        if (number == nullptr || !var.IsPlainNumeric()) {
            return false;
        }
        x = number->GetDoubleValue();
        return !validate || (std::isfinite(x) && !NumericValue::IsSystemMissingValue(x));
    }
    // The entry a fused read takes for a predictor, as the general steps
    // would find it: null for no variable, a derived field when the record
    // carries no derived values, or a position outside the entries (a
    // negative one wraps round past every entry).
    static ScoreValue* PlainEntryOf(const ScoreDictVar* var, int position,
                                    ScoreValue* const* entries, std::size_t entryCount,
                                    bool derivedInRecord) {
        if (var == nullptr || (!derivedInRecord && var->IsDerived()) ||
            static_cast<std::size_t>(position) >= entryCount) {
            return nullptr;
        }
        return entries[position];
    }
    // Step 8a for parameter p from the PPCMatrix cells of the first count
    // predictors (-1: all) and the case's value objects.
    double DesignValueFromCells(int p, int count = -1) const;
    // The sum of DesignValueFromCells(j, count) * weights[j] over the j
    // from first on whose weight is not 0, added in j order.
    double WeightedCellDesign(const std::vector<double>& weights, std::size_t first,
                              int count = -1) const;
    // Step 8b for parameter p from the predictor values. A parameter of one
    // covariate to the power 1, the common case, is answered inline.
    double DesignValueFromLists(int p, const DesignRule& rule) const {
        if (static_cast<std::size_t>(p) < singleCovariate_.size() && singleCovariate_[p] >= 0) {
            const double v = predictorValues_[singleCovariate_[p]];
            const bool zero = rule.tolerant ? NumericValue::IsEqual(v, 0.0) : v == 0.0;
            return zero ? 0.0 : v;
        }
        return designValueFromTerms(p, rule);
    }
    // The fused path of the common case (FusedCase.cpp). Steps 1 to 7 when
    // they come to reading alone: the record is there, the result is of the
    // family's type and reused, no derived record is needed, and every
    // predictor the steps visit is a plain number (PlainNumberOf) at its
    // bound position. Then the numbers are in caseNumbers_ (in
    // predictorValues_ instead when the steps take numbers at reading) and
    // it returns true. Otherwise it has changed nothing that the general
    // steps would not set again, and returns false.
    bool BeginPlainCase(const ScoreCaseRecord* record, ScoreResult* result, bool derivedInRecord,
                        const CaseSteps& steps);
    // Step 8a of the parameters from first on whose weight is not 0, over
    // the first count predictors (-1: all), compiled into terms; false when
    // one of their cells is a factor's or not a number.
    bool CompileCovariateTerms(const std::vector<double>& weights, std::size_t first, int count,
                               CovariateTerms& terms) const;
    // What a compiled plan depends on: the PPCMatrix's cells and the
    // estimates of the last FinishSetup.
    struct PlanStamp {
        bool compiled = false;
        std::uint64_t cells = 0;
        std::uint64_t setup = 0;
    };
    // True when a plan made at stamp still holds; otherwise stamp becomes
    // the current one and the caller compiles its plan again.
    bool PlanIsCurrent(PlanStamp& stamp) const;

    // Step 7, missing predictions P1 and P2.
    void WriteMissingPrediction(ScoreResult* result, bool made, const CaseSteps& steps) const;
    // Step 9.
    static void WriteNumericPrediction(ScoreResult* result, bool made, double prediction);

    const ScoreDictVar* target_ = nullptr;
    std::map<std::string, int> parameterMap_;
    int numParameters_ = 0;
    int numPredictors_ = 0;
    std::vector<std::string> paramLabels_;
    std::map<std::string, int> predictorMap_;
    std::map<std::string, int> categoryMap_;
    std::vector<const ScoreDictVar*> predictorVars_;
    std::vector<int> predictorRoles_;
    std::unique_ptr<ParamTable> paramTable_;
    std::unique_ptr<PPCMatrix> ppcMatrix_;
    std::vector<std::vector<double>> numericPPMatrix_;
    std::unique_ptr<PCovMatrix> pcovMatrix_;
    double df_ = 0.0;
    bool predictionOnly_ = false;
    bool indicesBound_ = false;
    bool setupFinished_ = false;
    bool validationCheck_ = true;
    bool needDerivedPredictor_ = false;

    // Scoring work areas (FinishSetup, SetUpDictVarIndex).
    std::vector<double> estimates_;
    std::vector<std::vector<double>> estimatesByCategory_;
    std::vector<double> designVector_;
    std::vector<double> predictorValues_;
    std::vector<double> substitutes_;
    std::vector<std::vector<int>> predictorLists_;
    // The same lists flattened with what step 8b looks up per cell: the
    // predictor, whether it is a factor, and the cell's level or exponent;
    // parameter p's terms are [designTermStart_[p], designTermStart_[p + 1]).
    struct DesignTerm {
        int predictor;
        bool factor;
        double level;
    };
    std::vector<DesignTerm> designTerms_;
    std::vector<std::size_t> designTermStart_;
    // Per parameter, the covariate whose value is its whole design (a
    // single term with exponent 1), or -1.
    std::vector<int> singleCovariate_;
    std::vector<int> casePositions_;
    std::vector<int> derivedPositions_;
    // The value object of each predictor for the current case (step 5).
    std::vector<ScoreValue*> caseValues_;
    // NumberOf each of those values once step 7 has settled them (0 for a
    // predictor without a value), so that the arithmetic reads plain doubles.
    // Kept for the families that take numbers at use, and for a factor only
    // when its value is a plain number.
    std::vector<double> caseNumbers_;

    bool allowMissingFactors_ = false;
    // Counts Setup and FinishSetup calls, for PlanStamp.
    std::uint64_t setupGeneration_ = 0;
    // Counts the bindings of variables to case positions.
    std::uint64_t bindGeneration_ = 0;

    // Step 7: a value is present, missing (the missing-value policy follows)
    // or invalid (the case fails).
    enum class ValueState { PRESENT, MISSING, INVALID };
    // What the field's invalid-value treatment makes of a value that the
    // field refuses; a factor's value can always be used as it is (it
    // matches no level), any other needs a finite number.
    static ValueState InvalidValueState(const ScoreDictVar& var, const ScoreValue& value,
                                        bool factor);

    // The role of predictor k; -1 when unknown.
    int RoleOf(int k) const {
        return k < static_cast<int>(predictorRoles_.size()) ? predictorRoles_[k] : -1;
    }

private:
    // The record's entries and the bound positions of one case, for the
    // value that readValue finds first for predictor k when the record
    // holds it at the position bound to k; null when it does not (then
    // readValue looks further).
    struct BoundEntries {
        ScoreValue* const* entries;
        std::size_t entryCount;
        const int* positions;
        std::size_t positionCount;
        ReadVariant read;
        bool indexed;
        bool derivedInRecord;

        ScoreValue* EntryOf(int k, const ScoreDictVar& var) const {
            if (!derivedInRecord && var.IsDerived()) {
                return nullptr;
            }
            int position = -1;
            if (read == ReadVariant::BY_VARIABLE) {
                position = indexed ? var.GetCaseIndex() : -1;
            } else if (indexed || read == ReadVariant::BY_POSITION_THEN_DERIVED) {
                position = static_cast<std::size_t>(k) < positionCount ? positions[k] : -1;
            }
            if (position < 0 || static_cast<std::size_t>(position) >= entryCount) {
                return nullptr;
            }
            return entries[position];
        }
    };

    // Step 8a's cells flattened per parameter, in predictor order, only the
    // non-empty ones; rebuilt whenever the PPCMatrix's revision moves.
    struct CellTerm {
        int predictor;
        const ScoreValue* cell;
    };
    void refreshCellPlan() const;
    // How many predictors a design of the first count (-1: all) reads.
    int cellLimit(int count) const;
    // Step 8a for a parameter of the current plan.
    double cellDesign(std::size_t p, int limit) const;
    mutable std::vector<CellTerm> cellTerms_;
    mutable std::vector<std::size_t> cellTermStart_;
    mutable std::uint64_t cellPlanRevision_ = 0;

    // What BeginPlainCase keeps of the predictors from case to case: each
    // one's position in the record, how many entries that needs, whether
    // one is a derived field, and whether every one can be read plainly (a
    // plain numeric field with a position). Made again when the fields,
    // the setup or the binding move, or another count or read is asked.
    struct PlainReadPlan {
        std::vector<int> positions;
        std::size_t entriesNeeded = 0;
        bool derived = false;
        bool readable = false;
        bool made = false;
        ReadVariant read = ReadVariant::BY_VARIABLE;
        std::size_t count = 0;
        std::uint64_t fieldEdits = 0;
        std::uint64_t setup = 0;
        std::uint64_t binding = 0;
    };
    bool plainReadIsCurrent(std::size_t count, ReadVariant read) const {
        const PlainReadPlan& plan = plainRead_;
        return plan.made && plan.fieldEdits == ScoreDictVar::EditCount() &&
               plan.setup == setupGeneration_ && plan.binding == bindGeneration_ &&
               plan.count == count && plan.read == read;
    }
    void makePlainRead(std::size_t count, ReadVariant read);
    PlainReadPlan plainRead_;

    void setUpSubstitutes();
    void setUpPredictorLists();
    double designValueFromTerms(int p, const DesignRule& rule) const;
    ScoreValue* readValue(int k, const ScoreCaseRecord* record, bool derivedInRecord,
                          const CaseSteps& steps, const CaseState& state) const;
    bool settleValue(int k, ScoreValue* value, const CaseSteps& steps, CaseState& state,
                     ScoreResult* result, MCScore::MCStatus& status);
    double numberAtReading(int k, const ScoreValue* value, ScoreValue::ValueType type) const;
    ValueState classifyValue(int k, const ScoreValue* value, ScoreValue::ValueType type,
                             const CaseSteps& steps) const;
    bool substituteNumber(int k, const CaseSteps& steps, double& number) const;
    bool substitute(int k, const CaseSteps& steps, CaseState& state);
    void applyMissingPolicy(int k, const CaseSteps& steps, ScoreResult* result, bool made,
                            MCScore::MCStatus& status) const;
};

// Inline: every fused case asks it.
inline bool RegressionModel::PlanIsCurrent(PlanStamp& stamp) const {
    const PlanStamp now{true, ppcMatrix_ ? ppcMatrix_->Revision() : 0, setupGeneration_};
    if (stamp.compiled && stamp.cells == now.cells && stamp.setup == now.setup) {
        return true;
    }
    stamp = now;
    return false;
}

} // namespace MCQuillon_931
