#pragma once
// General linear model: an identity-link linear predictor over parameters
// built from factor indicators and covariate powers, as the PPMatrix ties
// them to the predictors. Each case gets the prediction and, unless the
// model is in prediction-only mode, a standard error and a 95% confidence
// interval. A model of the "linearSVM" algorithm reports its stored sigma
// as the standard error and its stored percentile as the interval's half
// width.

#include "families/GLRDesignPlan.h"
#include "model/PackedCovariance.h"
#include "model/RegressionModel.h"

#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace MCQuillon_931 {

class LRResult;

class GLRModel : public RegressionModel {
public:
    GLRModel();
    ~GLRModel() override;

    bool SetUpFamily() override;
    MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                               bool derivedInRecord) override;
    ModelType GetModelType() const override;
    void Display(std::ostream& out) const override;
    const std::string& GetDummyCategoryName() const override;

    // The model's own algorithm name (apart from BaseModel's), compared
    // exactly with "linearSVM".
    const std::string& GetAlgorithmName() const { return algorithmName_; }
    void SetAlgorithmName(const std::string& name) { algorithmName_ = name; }
    // System-missing until set.
    double GetSigmaValue() const { return sigma_; }
    void SetSigmaValue(double sigma) { sigma_ = sigma; }
    double GetPercentileValue() const { return percentile_; }
    void SetPercentileValue(double percentile) { percentile_ = percentile; }

protected:
    void FinishFamilySetup() override;

private:
    static double t05(double df);

    bool fitsWorkAreas() const;
    bool isLinearSVM() const;
    // The fused path of the common case: the record is there and indexed,
    // the result is a reused LRResult, and every predictor is at its bound
    // position as a plain number, or as a number or (for a factor) a coded
    // text that its field takes as present. Then the numbers are in
    // predictorValues_ and it returns true; otherwise the general steps
    // read the case again.
    bool readPlainCase(const ScoreCaseRecord* record, ScoreResult* result, bool derivedInRecord);
    bool presentNumberOf(int k, const ScoreDictVar& var, const ScoreValue* value, double& x) const;
    // The design plan, compiled again when the model was finished anew.
    const GLRDesignPlan& currentPlan();
    MCScore::MCStatus scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                   bool derivedInRecord);
    // Steps 9 to 12, shared by both paths, once predict has run.
    MCScore::MCStatus finishCase(ScoreResult& result, bool made, MCScore::MCStatus status,
                                 double prediction);
    // Fills the design vector and the parameters in the case, and returns
    // the prediction.
    double predict();
    double variance() const;
    double testedVariance() const;
    double standardError() const;
    double t05OfDf();
    // Writes the interval, and returns it: bottom, then top.
    std::pair<double, double> writeInterval(LRResult& result, double prediction, double stdErr);

    std::string algorithmName_;
    double sigma_;
    double percentile_;
    // t05(t05Df_), for the df the last case had; NaN compares unequal to
    // every df, so the first case computes it.
    double t05Df_ = std::numeric_limits<double>::quiet_NaN();
    double t05_ = 0.0;
    // The covariance block of the parameters (P x P, packed), read once by
    // FinishSetup(); of dimension 0 when the document has no PCovMatrix.
    PackedCovariance covariance_;
    // The parameters whose design value is not 0 in the current case.
    std::vector<int> inCase_;
    GLRDesignPlan plan_;
    PlanStamp planStamp_;
};

} // namespace MCQuillon_931
