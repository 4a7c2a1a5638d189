#include "cli/StatusMeaning.h"

#include "model/ScoreStatusCodes.h"

namespace quillon::host {

std::string StatusMeaning(long code) {
    switch (code) {
    case MCQuillon_931::kMissingValueStatus:
        return "a predictor value is absent or invalid";
    case MCQuillon_931::kNoMeanStatus:
        return "the model's mean cannot be computed for the case";
    case MCQuillon_931::kContrastLookupStatus:
        return "a factor value is not in its contrast matrix";
    case MCQuillon_931::kUnknownReferenceStatus:
        return "the model's reference category is not a target category";
    default:
        return "the model could not score the case";
    }
}

} // namespace quillon::host
