#include "core_interface/records/ScoreRegResult.h"

// Out of line so that the vtable and type information live in the core
// library once.
ScoreRegResult::~ScoreRegResult() = default;
