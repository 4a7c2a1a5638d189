#include "core_interface/values/ScoreValue.h"

// Out of line so that the vtable and type information live in the core
// library once.
ScoreValue::~ScoreValue() = default;
