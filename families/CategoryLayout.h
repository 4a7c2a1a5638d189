#pragma once
// What WriteCategories finds by walking a model's category map, compiled
// once: each category's index, text and (for a numeric target) number in
// key order. A reused result that the model laid out (MLRResult::HasLayout)
// then takes its probabilities and prediction by position, with no walk of
// the map, no text compared and no text read as a number.

#include "core_interface/records/MCStatus.h"
#include "families/MLRResult.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class ScoreDictVar;

namespace MCQuillon_931 {

class CategoryLayout {
public:
    void Compile(const std::map<std::string, int>& categories);

    // True when result is laid out by the model whose key is layout, with
    // one pair per category.
    bool Fits(const MLRResult& result, const void* layout) const {
        return result.HasLayout(layout, byKey_.size());
    }

    // Under Fits: what WriteCategories does for a reused result, and the
    // status SoundScoreStatus then gives it (an OK status stays OK unless
    // the result is unsound).
    MCScore::MCStatus Write(MLRResult& result, const double* probabilities, int predicted,
                            bool predictionOnly, const ScoreDictVar* target) const;

private:
    static bool writePrediction(MLRResult& result, const std::string& category,
                                const ScoreDictVar* target);

    struct Category {
        int index;
        const std::string* text;
    };
    std::vector<Category> byKey_;
    // The key-order position of each category index; -1 for an index
    // without a category.
    std::vector<int> positionOf_;
};

} // namespace MCQuillon_931
