#include "core_interface/models/ScoreVersionInfo.h"

// Out of line so that the vtable and type information live in the core
// library once.
ScoreVersionInfo::~ScoreVersionInfo() = default;
