#include "core_interface/records/ScoreClsResult.h"

// Out of line so that the vtable and type information live in the core
// library once.
ScoreClsResult::~ScoreClsResult() = default;
