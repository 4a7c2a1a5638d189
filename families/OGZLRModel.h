#pragma once
// Ordinal generalized linear model: an ordered categorical target with a
// multinomial distribution and a cumulative link. The probability of lying
// at or below boundary c is F(theta[c] - eta); a later category must beat
// the most probable one so far by more than 1e-14 to be predicted. An offset
// variable is read and validated like a predictor.

#include "families/CumulativeLinkModel.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace MCQuillon_931 {

class MLRResult;

class OGZLRModel : public CumulativeLinkModel {
public:
    enum DistType : std::int32_t { DIST_MULTINOMIAL = 0 };

    // Probability differences up to this keep the earlier category.
    static constexpr double kPredictionMargin = 1e-14;

    OGZLRModel();
    ~OGZLRModel() override;

    void SetDistType(DistType type) { distType_ = type; }
    DistType GetDistType() const { return distType_; }

    bool SetUpFamily() override;
    MCScore::MCStatus GetScore(const ScoreCaseRecord* record, ScoreResult*& result,
                               bool derivedInRecord) override;
    ModelType GetModelType() const override;
    void Display(std::ostream& out) const override;

private:
    // The general steps, for every case the fused plan does not cover.
    MCScore::MCStatus scoreBySteps(const ScoreCaseRecord* record, ScoreResult*& result,
                                   bool derivedInRecord);
    MCScore::MCStatus scorePlainCase(MLRResult& result);
    double linearPredictor() const;

    DistType distType_ = DIST_MULTINOMIAL;
    // Per case: the link argument of each boundary and each category's
    // probability.
    std::vector<double> arguments_;
    std::vector<double> probabilities_;
};

} // namespace MCQuillon_931
