#pragma once
// Conditional logistic regression: no intercept, one linear predictor for
// the target's first category, and its probability through the logistic
// function against a placeholder second category whose linear predictor
// is 0.

#include "model/RegressionModel.h"

#include <ostream>
#include <string>

namespace MCQuillon_931 {

class CLRResult;

class CLRModel : public RegressionModel {
public:
    CLRModel();
    ~CLRModel() override;

    bool SetUpFamily() override;
    MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                               bool derivedInRecord) override;
    ModelType GetModelType() const override;
    void Display(std::ostream& out) const override;

private:
    // The general steps, for every case the fused plan does not cover.
    MCScore::MCStatus scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                   bool derivedInRecord);
    // Both categories' linear predictors compiled (CovariateTerms); false
    // when a term is a factor's.
    bool planCovers() { return PlanIsCurrent(planStamp_) ? planCovers_ : compilePlan(); }
    bool compilePlan();
    MCScore::MCStatus scorePlainCase(CLRResult& result) const;
    double linearPredictor(int category) const;
    static double firstCategoryProbability(double lin0, double lin1);

    // The category registered second, with no coefficients of its own.
    std::string placeholderCategory_ = "CLRdummy";
    CovariateTerms linearTerms_[2];
    PlanStamp planStamp_;
    bool planCovers_ = false;
};

} // namespace MCQuillon_931
