#pragma once
// `quillon describe --fields`: what a user needs to feed the model and to
// read its results, as text or as one JSON object.

#include "quillon/quillon.hpp"

#include <string>

namespace quillon::host {

std::string FieldsText(const quillon::Model& model);
std::string FieldsJson(const quillon::Model& model);

} // namespace quillon::host
