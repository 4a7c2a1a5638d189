#pragma once
// Multinomial logistic regression: one linear predictor per target
// category, probabilities by the normalised exponential of the linear
// predictors, and the category with the largest linear predictor as the
// prediction. An optional offset (a number, or an offset variable read like
// a predictor) is added to every linear predictor.

#include "families/ContrastCoding.h"
#include "model/RegressionModel.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace MCQuillon_931 {

class MLRModel : public RegressionModel {
public:
    // The offset kinds.
    enum OffsetKind : int { OFFSET_NONE = 0, OFFSET_VARIABLE = 1, OFFSET_VALUE = 2 };

    MLRModel();
    ~MLRModel() override;

    // Only the first offset is taken, and only before Setup(); a second
    // call of either setter, or a null variable, returns false and changes
    // nothing.
    bool SetOffsetValue(double offset);
    bool SetOffsetVar(const ScoreDictVar* offsetVar);
    // With an offset variable, the value is the one of the case scored last.
    double GetOffsetValue() const { return offsetValue_; }
    const ScoreDictVar* GetOffsetVar() const { return offsetVar_; }

    // The contrast matrix of a registered factor and the numeric code of the
    // category of each row, as the binary logistic model takes them; a
    // factor without one keeps indicator coding. False for a name that is
    // not a predictor.
    bool SetContrastMatrix(const std::string& factor,
                           const std::vector<std::vector<double>>& matrix,
                           const std::vector<double>& levels);
    const std::vector<std::vector<std::vector<double>>>& GetContrastMatrices() const {
        return contrasts_.GetMatrices();
    }

    bool SetUpFamily() override;
    MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                               bool derivedInRecord) override;
    ModelType GetModelType() const override;
    void Display(std::ostream& out) const override;

    // exp() of a linear predictor above this overflows: ln 2 * 1024.
    static constexpr double kOverflowLimit = 709.782712893384;

protected:
    void FinishFamilySetup() override;

private:
    bool fitsWorkAreas() const;
    // False when a contrast look-up fails.
    bool computeLinearPredictors();
    int predictedIndex() const;
    void computeProbabilities();
    // exp(lin[c] - shift) of each category into the probabilities, 0 below
    // -L; returns their sum.
    double exponentials(double shift);

    ContrastCoding contrasts_;
    int offsetKind_ = OFFSET_NONE;
    const ScoreDictVar* offsetVar_ = nullptr;
    double offsetValue_ = 0.0;
    int offsetPosition_ = 0;
    std::vector<double> linearPredictors_;
    std::vector<double> probabilities_;
    double overflowLimit_ = kOverflowLimit;
    // The betas by category, row-major (K x P), and whether any category
    // weighs parameter j; copied by FinishSetup().
    std::vector<double> betas_;
    std::vector<bool> parameterUsed_;
};

} // namespace MCQuillon_931
