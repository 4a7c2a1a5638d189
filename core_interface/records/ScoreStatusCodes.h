#pragma once
// The scoring status codes, in one place: a case that cannot be scored
// returns MCScore::MCStatus(code, false) with one of these.

namespace MCQuillon_931 {

// No case record, or a predictor (or offset, time, stratum) value missing.
inline constexpr long kMissingValueStatus = 90029;
// A generalized linear model whose mean cannot be computed for a
// two-category target.
inline constexpr long kNoMeanStatus = 90028;
// A factor value outside its contrast matrix.
inline constexpr long kContrastLookupStatus = 90017;
// A binary logistic model whose referenced category is not a target category.
inline constexpr long kUnknownReferenceStatus = 90015;
// A prediction, standard error, interval bound, probability or hazard that
// came out infinite or not a number.
inline constexpr long kNonFiniteResultStatus = 90030;
// Category probabilities that are not each in [0, 1] or do not add up to 1.
inline constexpr long kUnsoundProbabilitiesStatus = 90031;
// A predictor value that its field declares invalid (a cell that does not
// convert, a value outside the valid values or intervals, an infinity) under
// the field's invalidValueTreatment returnInvalid; the datum is the
// predictor's index.
inline constexpr long kInvalidValueStatus = 90032;

} // namespace MCQuillon_931
