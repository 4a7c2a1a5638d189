#pragma once
// Scores a handful of made-up cases through a model that a document gave:
// every field gets in turn a number, one of its own categories, an odd text
// or no value, so that the scoring paths run with what the model reads.

#include "core_interface/models/ScoreModel.h"

namespace quillon::fuzz {

void ScoreMadeUpCases(ScoreModel& model, unsigned cases);

} // namespace quillon::fuzz
