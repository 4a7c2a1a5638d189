#include "core_interface/dictionary/ScoreVarStats.h"

// Out of line so that the vtable and type information live in the core
// library once.
ScoreVarStats::~ScoreVarStats() = default;
