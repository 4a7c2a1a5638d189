#include "core_interface/records/ScoreResult.h"

// Out of line so that the vtable and type information live in the core
// library once.
ScoreResult::~ScoreResult() = default;
