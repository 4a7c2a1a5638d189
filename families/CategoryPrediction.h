#pragma once
// Writes the predicted category and the category probabilities into a
// categorical result.

#include "core_interface/dictionary/ScoreDictVar.h"

#include <map>
#include <string>

namespace MCQuillon_931 {

class MLRResult;

// A new result, or one without a prediction, gets a fresh value of the
// target; a reused one takes the category in place: a number for a numeric
// prediction, the text otherwise.
void WriteCategoryPrediction(MLRResult& result, bool made, const std::string& category,
                             const ScoreDictVar* target);

// How one case's categories go into its result.
struct CategoryWrite {
    // The model's key for the pair layout (see MLRResult::MarkLayout).
    const void* layout = nullptr;
    bool made = false;
    bool predictionOnly = false;
    // The index of the predicted category; -1 writes no prediction.
    int predicted = -1;
};

// Walks the categories in key order: unless predictionOnly, reports the
// probability of each (by its index): new pairs for a new result or one
// without pairs, then marked as laid out by the model; by position for a
// result this model laid out; by text otherwise. The category at predicted
// becomes the prediction.
void WriteCategories(MLRResult& result, const std::map<std::string, int>& categories,
                     const ScoreDictVar* target, const double* probabilities,
                     const CategoryWrite& write);

} // namespace MCQuillon_931
