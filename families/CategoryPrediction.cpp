#include "families/CategoryPrediction.h"

#include "core_interface/values/NumericValue.h"
#include "core_interface/dictionary/ScoreDictVar.h"
#include "core_interface/values/StringValue.h"
#include "families/MLRResult.h"

namespace MCQuillon_931 {

void WriteCategoryPrediction(MLRResult& result, bool made, const std::string& category,
                             const ScoreDictVar* target) {
    ScoreValue* prediction = result.GetPrediction();
    if (made || prediction == nullptr) {
        result.SetPrediction(target->CreateValue(category));
        return;
    }
    if (prediction->GetType() == ScoreValue::VAL_NUMERIC) {
        if (auto* numeric = dynamic_cast<NumericValue*>(prediction)) {
            numeric->SetDoubleValue(NumericValue(category).GetDouble());
            return;
        }
    } else if (auto* text = dynamic_cast<StringValue*>(prediction)) {
        text->SetString(category);
        return;
    }
    result.SetPrediction(target->CreateValue(category));
}

} // namespace MCQuillon_931
