#pragma once
// Linear regression: one estimate per predictor plus an intercept; each case
// gets the prediction, the standard error of the mean prediction from the
// parameter covariance matrix, and a 95% confidence interval.

#include "families/RowBlockPlan.h"
#include "model/PackedCovariance.h"
#include "model/RegressionModel.h"

#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace MCQuillon_931 {

class LRResult;

class LRModel : public RegressionModel {
public:
    LRModel();
    ~LRModel() override;

    bool SetUpFamily() override;
    MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                               bool derivedInRecord) override;
    ModelType GetModelType() const override;
    void Display(std::ostream& out) const override;
    const std::string& GetDummyCategoryName() const override;

    // By default parameter i is the coefficient of predictor i and the last
    // parameter is the intercept. With the PPMatrix design each parameter's
    // design value comes from its PPMatrix cells instead (no cell: an
    // intercept term), for documents whose parameters follow no such order.
    void SetDesignFromPPMatrix(bool fromPPMatrix) { designFromPPMatrix_ = fromPPMatrix; }
    bool GetDesignFromPPMatrix() const { return designFromPPMatrix_; }

    // Scores runs of plain rows with the same numbers as GetScore; inline
    // on purpose, for a host that loads the plug-in at run time. Never
    // null; ask its Applies() before use.
    const RowBlockPlan* GetRowBlockPlan() const { return rowPlan_.get(); }

protected:
    void FinishFamilySetup() override;

private:
    friend class LinearRowPlan;

    // The quantile for df_, worked out again only when df_ changes.
    double t05();

    // Prediction and variance for the two designs; the variance is left
    // alone in prediction-only mode.
    double predictByPredictor(double& variance);
    double predictByPPMatrix(double& variance);
    void writeInterval(LRResult& result, double prediction, double stdErr);
    double testedVarianceByPredictor(int q) const;
    double testedVarianceByPPMatrix(int p) const;
    bool fitsWorkAreas() const;

    bool designFromPPMatrix_ = false;
    // Estimates and the covariance block (packed), read once by
    // FinishSetup() and padded with 0.0 to dimension_.
    std::vector<double> betas_;
    PackedCovariance covariance_;
    int dimension_ = 0;
    // The number of each predictor for the current case, then the
    // intercept's 1.
    std::vector<double> x_;
    // The positions of the current case's nonzero factors.
    std::vector<int> nonzero_;
    // NaN never equals itself, so the first case always works it out.
    double quantileDf_ = std::numeric_limits<double>::quiet_NaN();
    double quantile_ = 0.0;
    std::unique_ptr<RowBlockPlan> rowPlan_;
};

} // namespace MCQuillon_931
