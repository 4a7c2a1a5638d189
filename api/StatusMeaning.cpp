/*
 * Maps a case's status code to a fixed English phrase through one switch. Each phrase is a string
 * literal, so the pointer stays valid for the whole run and the caller frees nothing.
 */
#include "core_interface/records/ScoreStatusCodes.h"
#include "quillon/quillon.hpp"

namespace quillon {

const char* StatusMeaning(std::int64_t code) {
    switch (code) {
    case MCQuillon_931::kMissingValueStatus:
        return "a predictor value is absent or invalid";
    case MCQuillon_931::kNoMeanStatus:
        return "the model's mean cannot be computed for the case";
    case MCQuillon_931::kContrastLookupStatus:
        return "a factor value is not in its contrast matrix";
    case MCQuillon_931::kUnknownReferenceStatus:
        return "the model's reference category is not a target category";
    case MCQuillon_931::kNonFiniteResultStatus:
        return "the result is not a finite number";
    case MCQuillon_931::kUnsoundProbabilitiesStatus:
        return "the category probabilities do not add up to 1";
    case MCQuillon_931::kInvalidValueStatus:
        return "a predictor value is invalid";
    // Catches every code not named above, 0 included, so test for success before asking for a
    // meaning.
    default:
        return "the model could not score the case";
    }
}

} // namespace quillon
