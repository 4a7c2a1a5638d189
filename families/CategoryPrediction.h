#pragma once
// Writes the predicted category into a categorical result.

#include "core_interface/dictionary/ScoreDictVar.h"

#include <string>

namespace MCQuillon_931 {

class MLRResult;

// A new result, or one without a prediction, gets a fresh value of the
// target; a reused one takes the category in place: a number for a numeric
// prediction, the text otherwise.
void WriteCategoryPrediction(MLRResult& result, bool made, const std::string& category,
                             const ScoreDictVar* target);

} // namespace MCQuillon_931
