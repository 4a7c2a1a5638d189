#include "families/CategoryLayout.h"

#include "core_interface/records/ScoreStatusCodes.h"
#include "families/CategoryPrediction.h"
#include "families/MLRResult.h"
#include "families/ResultSoundness.h"

#include <algorithm>

namespace MCQuillon_931 {

void CategoryLayout::Compile(const std::map<std::string, int>& categories) {
    byKey_.clear();
    int largest = -1;
    for (const auto& [text, index] : categories) {
        byKey_.push_back({index, &text});
        largest = std::max(largest, index);
    }
    positionOf_.assign(static_cast<std::size_t>(largest + 1), -1);
    // The first category of an index is the one the walk meets first.
    for (std::size_t position = byKey_.size(); position-- > 0;) {
        if (byKey_[position].index >= 0) {
            positionOf_[static_cast<std::size_t>(byKey_[position].index)] =
                static_cast<int>(position);
        }
    }
}

bool CategoryLayout::Fits(const MLRResult& result, const void* layout) const {
    return result.HasLayout(layout, byKey_.size());
}

MCScore::MCStatus CategoryLayout::Write(MLRResult& result, const double* probabilities,
                                        int predicted, bool predictionOnly,
                                        const ScoreDictVar* target) const {
    if (!predictionOnly) {
        for (std::size_t position = 0; position < byKey_.size(); ++position) {
            result.SetPercentAt(position, probabilities[byKey_[position].index]);
        }
    }
    if (predicted >= 0 && static_cast<std::size_t>(predicted) < positionOf_.size() &&
        positionOf_[static_cast<std::size_t>(predicted)] >= 0) {
        const auto position = static_cast<std::size_t>(positionOf_[predicted]);
        WriteCategoryPrediction(result, false, *byKey_[position].text, target);
        result.SetPredictedPosition(position);
    }
    const ScoreValue* prediction = result.GetPrediction();
    if (prediction != nullptr && prediction->GetType() != ScoreValue::VAL_STRING &&
        !IsSoundNumber(prediction->GetDouble())) {
        return MCScore::MCStatus(kNonFiniteResultStatus, false);
    }
    const long fault = predictionOnly ? 0 : PercentsFault(result.GetAllValuePercent());
    return fault == 0 ? MCScore::MCStatus() : MCScore::MCStatus(fault, false);
}

} // namespace MCQuillon_931
