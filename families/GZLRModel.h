#pragma once
// Generalized linear model: the linear predictor eta from the estimates and
// the PPMatrix, plus an optional offset (a variable or a constant), mapped
// to the mean mu through the inverse of one of ten link functions; for the
// binomial distribution mu is multiplied by the number of trials (a
// variable or a constant). A continuous target gets mu with the standard
// error of eta and a 95% interval of the mean; a two-category target gets
// the predicted category and the probability of each category.

#include "families/GZLRDesignPlan.h"
#include "model/PackedCovariance.h"
#include "model/RegressionModel.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace MCQuillon_931 {

class LRResult;
class MLRResult;

class GZLRModel : public RegressionModel {
public:
    enum DistType : int {
        DistNormal = 0,
        DistBinomial = 1,
        DistGamma = 2,
        DistInverseGaussian = 3,
        DistNegativeBinomial = 4,
        DistPoisson = 5,
        DistTweedie = 6,
    };

    // The codes of GZLRInverseLink.
    enum LinkFunction : int {
        LinkIdentity = 0,
        LinkCLogLog = 1,
        LinkLog = 2,
        LinkLogC = 3,
        LinkLogit = 4,
        LinkNegBin = 5,
        LinkNLogLog = 6,
        LinkOddsPower = 7,
        LinkPower = 8,
        LinkProbit = 9,
    };

    GZLRModel();
    ~GZLRModel() override;

    DistType GetDistType() const { return distribution_; }
    void SetDistType(DistType distribution) { distribution_ = distribution; }
    LinkFunction GetLinkFunction() const { return link_; }
    void SetLinkFunction(LinkFunction link) { link_ = link; }
    double GetLinkParameter() const { return linkParameter_; }
    void SetLinkParameter(double parameter) { linkParameter_ = parameter; }

    // The first offset setting and the first trials setting win: a later
    // call, a null variable or a trials value below 1 returns false and
    // changes nothing.
    bool SetOffsetVar(const ScoreDictVar* var);
    const ScoreDictVar* GetOffsetVar() const { return offsetVar_; }
    bool SetOffsetValue(double value);
    double GetOffsetValue() const { return offsetValue_; }
    bool SetTrialsVar(const ScoreDictVar* var);
    const ScoreDictVar* GetTrialsVar() const { return trialsVar_; }
    bool SetTrialsValue(int trials);
    int GetTrialsValue() const { return trialsValue_; }

    // The target category whose probability is mu: the one a ParamMatrix
    // cell names; every other category becomes the reference category.
    void UpdateResAndRefCat(std::string category);
    const ScoreValue* GetResponseCategory() const { return responseCategory_; }
    const ScoreValue* GetReferenceCategory() const { return referenceCategory_; }

    bool SetUpFamily() override;
    MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                               bool derivedInRecord) override;
    ModelType GetModelType() const override;
    void Display(std::ostream& out) const override;
    const std::string& GetDummyCategoryName() const override;

protected:
    void FinishFamilySetup() override;

private:
    enum SettingKind : int { KIND_NONE = 0, KIND_VARIABLE = 1, KIND_VALUE = 2 };

    double inverseValue(double eta) const;
    // mu times the number of trials of a binomial model; missing stays
    // missing.
    double timesTrials(double mu, double trials) const;
    // The 95% interval of the mean: lower, then upper.
    std::pair<double, double> ciMeanPred(double eta, double stdErr, double trials) const;
    bool fitsWorkAreas() const;
    int responseRow();
    const CaseSteps& caseSteps() const;
    // The fused path of the common case: the record is there and indexed,
    // the result is a reused one of the target's kind, no derived record is
    // needed, and every predictor is at its case index as a plain number,
    // or as a number or (for a factor) any value that its field takes as
    // present. Then the value objects are in caseValues_ and the numbers of
    // the covariates in caseNumbers_, as the general steps leave them, and
    // it returns true; otherwise the general steps read the case again.
    bool readPlainCase(const ScoreCaseRecord* record, ScoreResult* result, bool derivedInRecord);
    bool presentValue(int k, const ScoreDictVar& var, const ScoreValue* value) const;
    // Compiles the response's design when the cells or the setup moved;
    // false when a cell's exponent is not a number.
    bool planCovers();
    // linearPredictor for a case that readPlainCase read; also lists the
    // nonzero design values in nonzero_.
    double plainLinearPredictor();
    MCScore::MCStatus scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                   bool derivedInRecord);
    // Steps 9 to 12 from eta, shared by both paths; nonzeroListed: nonzero_
    // already holds the case's nonzero design values.
    MCScore::MCStatus finishCase(ScoreResult& result, bool made, MCScore::MCStatus status,
                                 double eta, bool nonzeroListed);
    double linearPredictor();
    double standardError(bool nonzeroListed);
    double testedVariance() const;
    double caseTrials() const;
    // True when the numbers written are sound (see SoundScoreStatus).
    bool writeNumeric(LRResult& result, bool made, double mu, double eta, double stdErr,
                      double trials) const;
    MCScore::MCStatus writeCategorical(MLRResult& result, bool made, double mu) const;
    void displayDistribution(std::ostream& out) const;
    void displayLink(std::ostream& out) const;

    int predictorVarCount_ = 0;
    int trialsKind_ = KIND_NONE;
    const ScoreDictVar* trialsVar_ = nullptr;
    int trialsValue_ = -1;
    int offsetKind_ = KIND_NONE;
    const ScoreDictVar* offsetVar_ = nullptr;
    double offsetValue_ = 0.0;
    LinkFunction link_ = LinkIdentity;
    double linkParameter_ = 0.0;
    DistType distribution_ = DistNormal;
    bool binaryTarget_ = false;
    // Both belong to the target's category set.
    const ScoreValue* responseCategory_ = nullptr;
    const ScoreValue* referenceCategory_ = nullptr;
    int responseRow_ = -1;

    // The covariance block (P x P, packed; 0.0 where the document has no
    // cell), copied by FinishSetup().
    PackedCovariance covariance_;
    // The positions of the current case's nonzero design values.
    std::vector<int> nonzero_;
    bool hasCovariance_ = false;

    // The response's design, for the fused path.
    GZLRDesignPlan plan_;
    bool planCovers_ = false;
    PlanStamp planStamp_;
};

} // namespace MCQuillon_931
