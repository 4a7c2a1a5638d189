#include "families/CategoryLayout.h"

#include "core_interface/records/ScoreStatusCodes.h"
#include "core_interface/values/StringValue.h"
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

MCScore::MCStatus CategoryLayout::Write(MLRResult& result, const double* probabilities,
                                        int predicted, bool predictionOnly,
                                        const ScoreDictVar* target) const {
    PercentsCheck percents;
    if (!predictionOnly) {
        for (std::size_t position = 0; position < byKey_.size(); ++position) {
            const double p = probabilities[byKey_[position].index];
            result.SetPercentAt(position, p);
            percents.Add(p);
        }
    }
    bool textPrediction = false;
    if (predicted >= 0 && static_cast<std::size_t>(predicted) < positionOf_.size() &&
        positionOf_[static_cast<std::size_t>(predicted)] >= 0) {
        const auto position = static_cast<std::size_t>(positionOf_[predicted]);
        textPrediction = writePrediction(result, *byKey_[position].text, target);
        result.SetPredictedPosition(position);
    }
    // A text prediction is sound; a number must have been computed.
    const ScoreValue* prediction = textPrediction ? nullptr : result.PredictionValue();
    if (prediction != nullptr && prediction->GetType() != ScoreValue::VAL_STRING &&
        !IsSoundNumber(prediction->GetDouble())) {
        return MCScore::MCStatus(kNonFiniteResultStatus, false);
    }
    const long fault = percents.Fault();
    return fault == 0 ? MCScore::MCStatus() : MCScore::MCStatus(fault, false);
}

// WriteCategoryPrediction for a reused result; a text prediction that
// already reads as the category is left as it is. True when the prediction
// is then a text.
bool CategoryLayout::writePrediction(MLRResult& result, const std::string& category,
                                     const ScoreDictVar* target) {
    const StringValue* text = StringValue::Cast(result.PredictionValue());
    if (text != nullptr && text->GetStringRef() == category) {
        const ScoreValue::ValueType type = text->GetType();
        if (type == ScoreValue::VAL_STRING) {
            return true;
        }
        if (type != ScoreValue::VAL_NUMERIC) {
            return false;
        }
    }
    WriteCategoryPrediction(result, false, category, target);
    return false;
}

} // namespace MCQuillon_931
