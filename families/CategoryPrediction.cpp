#include "families/CategoryPrediction.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/StringValue.h"
#include "families/MLRResult.h"

namespace MCQuillon_931 {

namespace {

void addPercents(MLRResult& result, const std::map<std::string, int>& categories,
                 const ScoreDictVar* target, const double* probabilities, const void* layout) {
    bool everyAdded = true;
    for (const auto& [category, index] : categories) {
        everyAdded = result.AddValuePercent(target->CreateValue(category), probabilities[index]) &&
                     everyAdded;
    }
    // A refused category would shift every later pair off its position.
    // Values of distinct texts are distinct only for a text target ("1"
    // and "1.0" are one number).
    if (everyAdded) {
        result.MarkLayout(layout, target->GetType() == ScoreDictVar::VAR_STRING);
    }
}

void updatePercents(MLRResult& result, const std::map<std::string, int>& categories,
                    const double* probabilities, const void* layout) {
    if (result.HasLayout(layout, categories.size())) {
        std::size_t position = 0;
        for (const auto& entry : categories) {
            result.SetPercentAt(position++, probabilities[entry.second]);
        }
        return;
    }
    for (const auto& [category, index] : categories) {
        result.SetPercent(category, probabilities[index]);
    }
}

// The predicted category's text, and its pair's position in key order.
const std::string* categoryAt(const std::map<std::string, int>& categories, int predicted,
                              std::size_t& position) {
    position = 0;
    for (const auto& [category, index] : categories) {
        if (index == predicted) {
            return &category;
        }
        ++position;
    }
    return nullptr;
}

} // namespace

void WriteCategoryPrediction(MLRResult& result, bool made, const std::string& category,
                             const ScoreDictVar* target) {
    ScoreValue* prediction = result.GetPrediction();
    if (made || prediction == nullptr) {
        result.SetPrediction(target->CreateValue(category));
        return;
    }
    if (prediction->GetType() == ScoreValue::VAL_NUMERIC) {
        if (NumericValue* numeric = NumericValue::Cast(prediction)) {
            numeric->SetDoubleValue(NumericValue(category).GetDouble());
            return;
        }
    } else if (StringValue* text = StringValue::Cast(prediction)) {
        text->SetString(category);
        return;
    }
    result.SetPrediction(target->CreateValue(category));
}

void WriteCategories(MLRResult& result, const std::map<std::string, int>& categories,
                     const ScoreDictVar* target, const double* probabilities,
                     const CategoryWrite& write) {
    if (!write.predictionOnly) {
        if (write.made || result.GetAllValuePercent().empty()) {
            addPercents(result, categories, target, probabilities, write.layout);
        } else {
            updatePercents(result, categories, probabilities, write.layout);
        }
    }
    std::size_t position = 0;
    if (const std::string* category = categoryAt(categories, write.predicted, position)) {
        WriteCategoryPrediction(result, write.made, *category, target);
        result.SetPredictedPosition(position);
    }
}

} // namespace MCQuillon_931
