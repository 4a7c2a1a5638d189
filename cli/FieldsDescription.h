#pragma once
// `quillon describe --fields`: what a user needs to feed the model and to
// read its results, as text or as one JSON object.

#include "core_interface/models/ScoreModel.h"

#include <string>

namespace quillon::host {

std::string FieldsText(const ScoreModel& model);
std::string FieldsJson(const ScoreModel& model);

} // namespace quillon::host
