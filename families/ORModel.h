#pragma once
// Ordinal multinomial regression (cumulative link model): each category
// boundary c has its threshold theta[c], all boundaries share the slopes,
// and the probability of lying at or below boundary c is F(eta + theta[c])
// for the cumulative link F. An optional offset (a number, or the value of
// an offset variable) enters eta.

#include "families/CumulativeLinkModel.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace MCQuillon_931 {

class MLRResult;

class ORModel : public CumulativeLinkModel {
public:
    ORModel();
    ~ORModel() override;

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
    // The offset variable's number in this case, 0 when neither the record
    // nor the derived record holds a value for it.
    double offsetOfCase(const ScoreCaseRecord* record, bool derivedInRecord,
                        const CaseState& state) const;

    std::int32_t predictorCount_ = 0;
    // Per case: the link argument of each boundary and each category's
    // probability.
    std::vector<double> arguments_;
    std::vector<double> probabilities_;
};

} // namespace MCQuillon_931
