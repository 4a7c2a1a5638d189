#pragma once
// The fields a model reads from each case, and the words for their type,
// measure and role, for messages and for `describe --fields`.

#include "quillon/quillon.hpp"

#include <vector>

namespace quillon::host {

// The input fields the model gives a role, in dictionary order: what a
// case must hold.
std::vector<const quillon::Field*> InputFieldsOf(const quillon::Model& model);

const char* TypeName(quillon::FieldType type);
const char* MeasureName(quillon::Measure measure);
const char* RoleName(quillon::Role role);

} // namespace quillon::host
