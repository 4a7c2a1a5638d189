#pragma once
// Binary logistic regression: one linear predictor for the target category
// that the estimates refer to, the other category at 0; probabilities by the
// logistic function with an overflow shift, the larger probability predicted
// unless a cutoff on a reference category decides. Factors enter through
// their contrast matrices.

#include "families/ContrastCoding.h"
#include "model/RegressionModel.h"

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace MCQuillon_931 {

class BLRModel : public RegressionModel {
public:
    BLRModel();
    ~BLRModel() override;

    // The contrast matrix of a registered factor and the numeric code of the
    // category of each row; false for a name that is not a predictor.
    bool SetContrastMatrix(const std::string& factor,
                           const std::vector<std::vector<double>>& matrix,
                           const std::vector<double>& levels);
    const std::vector<std::vector<std::vector<double>>>& GetContrastMatrices() const {
        return contrasts_.GetMatrices();
    }

    // The cutoff rule: the target reference category is predicted when its
    // probability exceeds the cutoff; a cutoff of 0 or less switches it off.
    void SetCutoff(double cutoff) { cutoff_ = cutoff; }
    double GetCutoff() const { return cutoff_; }
    void SetTargetReferenceCategory(std::string category) {
        targetReferenceCategory_ = std::move(category);
    }
    std::string GetTargetReferenceCategory() const { return targetReferenceCategory_; }

    // The target category the estimates refer to; the model takes the value.
    void SetReferencedTargetCate(ScoreValue* category);
    const ScoreValue* GetRefCategory() const { return referencedCategory_.get(); }

    bool SetUpFamily() override;
    MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                               bool derivedInRecord) override;
    ModelType GetModelType() const override;
    void Display(std::ostream& out) const override;

private:
    bool resolveReferencedIndex();
    bool computeLinearPredictor(double& lin) const;
    int chooseCategory(int predicted, const double probabilities[2]) const;

    ContrastCoding contrasts_;
    std::unique_ptr<ScoreValue> referencedCategory_;
    int referencedIndex_ = -1;
    double cutoff_ = 0.0;
    std::string targetReferenceCategory_;
};

} // namespace MCQuillon_931
