#pragma once
// Multinomial logistic regression: one linear predictor per target
// category, probabilities by the normalised exponential of the linear
// predictors, and the category with the largest linear predictor as the
// prediction. An optional offset (a number, or an offset variable read like
// a predictor) is added to every linear predictor.

#include "families/CategoryLayout.h"
#include "families/ContrastCoding.h"
#include "model/RegressionModel.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace MCQuillon_931 {

class MLRResult;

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
    // The general steps, for every case the fused plan does not cover.
    MCScore::MCStatus scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                   bool derivedInRecord);
    // True when a case read by BeginPlainCase can be scored by the plan:
    // no contrast matrices, and a result this model laid out.
    bool planCovers(const ScoreResult& result);
    MCScore::MCStatus scorePlainCase(MLRResult& result);
    bool fitsWorkAreas() const;
    // False when a contrast look-up fails.
    bool computeLinearPredictors();
    // Each category's linear predictor from the design vector.
    void sumLinearPredictors();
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
    // The same betas without the zeros: category c's (parameter, beta)
    // pairs are [betaStart_[c], betaStart_[c + 1]), in parameter order; and
    // the parameters that any category weighs, ascending.
    struct WeightedParameter {
        std::size_t parameter;
        double beta;
    };
    std::vector<WeightedParameter> nonzeroBetas_;
    std::vector<std::size_t> betaStart_;
    std::vector<std::size_t> usedParameters_;
    CategoryLayout layout_;
    // The parameters that any category weighs with how the plan forms each
    // one's design: from its single covariate (step 8b's common case), or
    // by DesignValueFromLists when single is -1.
    struct PlainDesign {
        std::size_t parameter;
        int single;
    };
    std::vector<PlainDesign> plainDesigns_;
    void compilePlainDesigns();
    PlanStamp planStamp_;
};

} // namespace MCQuillon_931
