#pragma once
// What the two ordinal model kinds share: a cumulative link, an optional
// offset (a number, or the value of an offset variable) that enters eta,
// and the target's categories taken in stored order.

#include "families/CategoryLayout.h"
#include "families/CumulativeLink.h"
#include "families/MLRResult.h"
#include "families/OrdinalCategories.h"
#include "model/PlainCase.h"
#include "model/RegressionModel.h"

#include <cstdint>

namespace MCQuillon_931 {

class CumulativeLinkModel : public RegressionModel {
public:
    using CumulLinkFunction = MCQuillon_931::CumulLinkFunction;
    enum OffsetKind : std::int32_t { OFFSET_NONE = 0, OFFSET_VARIABLE = 1, OFFSET_VALUE = 2 };

    void SetLinkFunction(CumulLinkFunction link) { link_ = link; }
    CumulLinkFunction GetLinkFunction() const { return link_; }
    // Only the first offset is taken; a second one, or a null variable,
    // returns false and changes nothing.
    bool SetOffsetValue(double offset);
    bool SetOffsetVar(const ScoreDictVar* offsetVar);
    double GetOffsetValue() const { return offsetValue_; }
    const ScoreDictVar* GetOffsetVar() const { return offsetVar_; }

protected:
    // The target's categories in stored order; a repeated text keeps the
    // index it got first.
    void AddTargetCategories();
    // Puts the offset variable after the predictors, when there is one.
    void AppendOffsetVariable();

    // The fused plan of both kinds (see RegressionModel::BeginPlainCase):
    // the slopes over the first count predictors (-1: all) compiled, and
    // the categories' layout. True when a case that BeginPlainCase read can
    // be scored by it: no factor among the slopes' terms, and a result this
    // model laid out.
    // Inline: it runs per case; compilePlan only when the plan is stale.
    bool PlanCovers(const ScoreResult& result, int count) {
        if (!PlanIsCurrent(planStamp_)) {
            compilePlan(count);
        }
        return slopesCompiled_ && layout_.Fits(static_cast<const MLRResult&>(result), this);
    }
    // The slopes' part of eta for a case that BeginPlainCase read.
    double PlainSlopesSum() const { return slopeTerms_.WeightedSum(caseNumbers_.data()); }
    // Steps 10 to 12 of a case that BeginPlainCase read, from its eta (the
    // offset included): probabilities into probabilities (K entries), the
    // most probable category by margin, the result written in place.
    MCScore::MCStatus WritePlainCase(MLRResult& result, double eta, BoundaryArgument form,
                                     double margin, std::vector<double>& probabilities) const;

    CumulLinkFunction link_ = CUMUL_LOGIT;
    std::int32_t offsetKind_ = OFFSET_NONE;
    const ScoreDictVar* offsetVar_ = nullptr;
    double offsetValue_ = 0.0;
    std::int32_t offsetPosition_ = -1;

private:
    void compilePlan(int count);

    CategoryLayout layout_;
    std::vector<double> thresholds_;
    CovariateTerms slopeTerms_;
    PlanStamp planStamp_;
    bool slopesCompiled_ = false;
};

} // namespace MCQuillon_931
