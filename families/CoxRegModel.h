#pragma once
// Cox proportional-hazards regression: the linear predictor of a case,
// centred at the base point, scales the baseline cumulative hazard of the
// case's stratum at the case's time; the prediction is the survival
// probability exp(-H0 * exp(eta)) and the result carries H0 * exp(eta).
// Factors enter as 0/1 indicators, or through contrast matrices whose rows
// and columns stand for the factor's categories.

#include "families/ContrastCoding.h"
#include "model/RegressionModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace MCQuillon_931 {

class CoxRegModel : public RegressionModel {
public:
    using HazardTable = std::map<double, double>;

    explicit CoxRegModel(ModelType type);
    ~CoxRegModel() override;

    void SetEndTimeVariableName(const std::string& name) { endTimeName_ = name; }
    const std::string& GetEndTimeVariableName() const { return endTimeName_; }
    void SetStartTimeVariableName(const std::string& name) { startTimeName_ = name; }
    const std::string& GetStartTimeVariableName() const { return startTimeName_; }
    void SetSubjectVariableName(const std::string& name) { subjectName_ = name; }
    const std::string& GetSubjectVariableName() const { return subjectName_; }
    void SetStratumVarName(const std::string& name) { stratumVarName_ = name; }
    std::string GetStratumVarName() const { return stratumVarName_; }

    // The baseline cumulative hazard of each stratum, the stratum value of
    // each table in the same order, and the stratum variable's name.
    void SetCumHazardTable(const std::vector<HazardTable>& tables,
                           const std::vector<std::string>& stratumCategories,
                           const std::string& stratumVariableName);
    void SetMinMaxTime(const std::vector<double>& minimum, const std::vector<double>& maximum);
    void SetBasePointTable(const std::vector<double>& basePoint) { basePoint_ = basePoint; }
    void SetStratumCatValMaxMap(const std::map<std::string, double>& map) {
        stratumMaxTimes_ = map;
    }
    std::map<std::string, double> GetStratumCatValMaxMap() const { return stratumMaxTimes_; }
    // The event values of the status variable, each followed by a comma.
    void SetTargetString(const std::string& text) { targetString_ = text; }
    // Setup() rebinds both from the names.
    void SetEndTimeVariable(const ScoreDictVar* var) { endTimeVar_ = var; }
    void SetBaseLineStratumVariable(const ScoreDictVar* var) { stratumVar_ = var; }

    const std::vector<double>& GetMaxTimes() const { return maxTimes_; }
    const std::vector<double>& GetMinTimes() const { return minTimes_; }
    const std::vector<double>& GetBasePointTable() const { return basePoint_; }
    const std::vector<std::string>& GetStratumCategs() const { return stratumCategories_; }
    const std::vector<HazardTable>& GetCumHazardTables() const { return tables_; }
    const std::vector<ContrastCoding::Matrix>& GetContrastMatrices() const {
        return contrasts_.GetMatrices();
    }
    const std::string& GetStratumVariableName() const { return hazardStratumName_; }

    // The contrast matrix of a registered factor and the category each row
    // and column stands for; the model takes the values in every case
    // (deleting them at once, with false, for a name that is not a
    // predictor).
    bool SetContrastMatrix(const std::string& factor,
                           const std::vector<std::vector<double>>& matrix,
                           const std::vector<ScoreValue*>& categories);

    const std::string& GetDummyCategoryName() const override;
    // False for a predictor in no dictionary, a factor without a contrast
    // matrix when other factors have one, and for tables the scoring could
    // not use: times not one per table, stratum values (when given) not one
    // per table, or a contrast matrix without one row per category.
    bool SetUpFamily() override;
    MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                               bool derivedInRecord) override;
    ModelType GetModelType() const override { return type_; }
    void Display(std::ostream& out) const override;

protected:
    // The predictors that have a PPMatrix cell for each parameter.
    void FinishFamilySetup() override;

private:
    // The general steps, for every case the fused plan does not cover.
    MCScore::MCStatus scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                   bool derivedInRecord);
    // The fused plan (see RegressionModel::BeginPlainCase), once the
    // reference values are known: a case of plain numbers, a numeric
    // stratum value among the strata and a plain time, with covariate terms
    // only. True with status set when it scored the case; false when the
    // case is left to the general steps, untouched.
    bool scorePlainCase(const ScoreCaseRecord* record, ScoreResult* result, bool derivedInRecord,
                        MCScore::MCStatus& status);
    bool planCovers();
    // The plain number at var's bound position in entries, as
    // readSpecialValue finds it; false when there is none.
    static bool plainSpecialNumber(const ScoreDictVar* var, const std::vector<ScoreValue*>& entries,
                                   double& x);
    bool resolveFactorContrasts() const;
    bool hazardTablesUsable() const;
    bool contrastShapesUsable() const;
    double betaOf(int parameter) const;
    void prepareRefValues(int n);
    void computeRefValues(std::vector<double>& betas, int n);
    const ScoreValue* readSpecialValue(const ScoreDictVar* var, const std::string& name,
                                       const ScoreCaseRecord* record, bool& unavailable) const;
    bool designValue(int parameter, double& x) const;
    bool findStratum(const ScoreValue* value, std::size_t& stratum) const;
    double baselineHazard(std::size_t stratum, double time) const;
    int contrastPosition(int k, const ScoreValue& value) const;

    const std::string dummyCategory_ = "CoxRegDummy";
    ContrastCoding contrasts_;
    std::vector<std::vector<std::unique_ptr<ScoreValue>>> contrastCategories_;
    std::vector<double> basePoint_;
    std::vector<HazardTable> tables_;
    std::string hazardStratumName_;
    const ScoreDictVar* stratumVar_ = nullptr;
    std::vector<std::string> stratumCategories_;
    std::vector<double> stratumNumbers_;
    std::string endTimeName_;
    std::string startTimeName_;
    std::string subjectName_;
    const ScoreDictVar* endTimeVar_ = nullptr;
    std::vector<double> minTimes_;
    std::vector<double> maxTimes_;
    std::string targetString_;
    std::vector<std::vector<int>> cellPredictors_;
    // The PPCMatrix cell of each of those, as of the matrix revision noted.
    void refreshListedCells() const;
    mutable std::vector<std::vector<const ScoreValue*>> listedCells_;
    mutable std::uint64_t listedCellsRevision_ = 0;
    // Each table's times and hazards in ascending time, as flat arrays.
    std::vector<std::vector<double>> tableTimes_;
    std::vector<std::vector<double>> tableHazards_;
    CovariateTerms designTermsPlan_;
    // The design values of the current case, one per parameter.
    std::vector<double> planDesigns_;
    PlanStamp planStamp_;
    bool planCovers_ = false;
    std::vector<double> refValues_;
    bool refValuesComputed_ = false;
    ModelType type_;
    std::map<std::string, double> stratumMaxTimes_;
    std::string stratumVarName_;
};

} // namespace MCQuillon_931
