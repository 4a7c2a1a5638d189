/*
 * Supplies the offset handling, category registration and fast scoring path shared by the ordinal
 * models. PlanCovers() calls compilePlan() when the plan is stale, and WritePlainCase() then
 * relies on the thresholds and layout compiled there. The caller forms eta in between, from the
 * slopes' sum and any offset.
 */
#include "families/CumulativeLinkModel.h"

#include "families/MLRResult.h"
#include "model/PlainCase.h"

namespace MCQuillon_931 {

bool CumulativeLinkModel::SetOffsetValue(double offset) {
    if (offsetKind_ != OFFSET_NONE)
        return false;
    offsetValue_ = offset;
    offsetKind_ = OFFSET_VALUE;
    return true;
}

bool CumulativeLinkModel::SetOffsetVar(const ScoreDictVar* offsetVar) {
    // A null variable would make every case miss its offset.
    if (offsetKind_ != OFFSET_NONE || offsetVar == nullptr)
        return false;
    offsetVar_ = offsetVar;
    offsetKind_ = OFFSET_VARIABLE;
    return true;
}

void CumulativeLinkModel::AddTargetCategories() {
    const CategorySet* categories = target_ == nullptr ? nullptr : target_->GetCategorySet();
    if (categories == nullptr)
        return;
    int index = 0;
    for (const CategoryEntry& entry : categories->GetCategories()) {
        // The index advances only when the category was added, so stored texts a, b, a, c get a =
        // 0, b = 1, c = 2 with no gap.
        if (AddCategory(entry.GetString(), index))
            ++index;
    }
}

void CumulativeLinkModel::compilePlan(int count) {
    layout_.Compile(categoryMap_);
    thresholds_ = BoundaryThresholds(estimatesByCategory_, categoryMap_.size());
    // Slopes sit in the last threshold row (K - 2), from parameter 1 on.
    const std::size_t k = categoryMap_.size();
    // Testing k < 2 first keeps the unsigned k - 2 from wrapping round. With three categories the
    // slopes come from row 1; without such a row the plan has no slope terms but still counts as
    // compiled.
    if (k < 2 || k - 2 >= estimatesByCategory_.size()) {
        slopeTerms_.Clear();
        slopesCompiled_ = true;
    } else {
        slopesCompiled_ = CompileCovariateTerms(estimatesByCategory_[k - 2], 1, count, slopeTerms_);
    }
}

MCScore::MCStatus CumulativeLinkModel::WritePlainCase(MLRResult& result, double eta,
                                                      BoundaryArgument form, double margin,
                                                      std::vector<double>& probabilities) const {
    const std::size_t k = categoryMap_.size();
    // The caller's buffer is reused from case to case and reallocated only when its size differs
    // from K.
    if (probabilities.size() != k)
        probabilities.assign(k, 0.0);
    OrdinalProbabilitiesOfEta(link_, thresholds_, eta, form, probabilities);
    const int predicted = MostProbableCategory(probabilities, margin);
    return layout_.Write(result, probabilities.data(), predicted, predictionOnly_, target_);
}

void CumulativeLinkModel::AppendOffsetVariable() {
    if (offsetKind_ != OFFSET_VARIABLE)
        return;
    // Taken before the push, so after three predictors the offset sits at position 3.
    offsetPosition_ = static_cast<std::int32_t>(predictorVars_.size());
    predictorVars_.push_back(offsetVar_);
    predictorRoles_.push_back(GetVarRole(offsetVar_));
}

} // namespace MCQuillon_931
