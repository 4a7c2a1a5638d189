#pragma once
// Conditional logistic regression: no intercept, one linear predictor for
// the target's first category, and its probability through the logistic
// function against a placeholder second category whose linear predictor
// is 0.

#include "model/RegressionModel.h"

#include <ostream>
#include <string>

namespace MCQuillon_931 {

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
    double linearPredictor(int category) const;
    static double firstCategoryProbability(double lin0, double lin1);

    // The category registered second, with no coefficients of its own.
    std::string placeholderCategory_ = "CLRdummy";
};

} // namespace MCQuillon_931
