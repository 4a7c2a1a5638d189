#include "core_interface/records/ScoreCaseRecord.h"

// Out of line so that the vtable and type information live in the core
// library once.
ScoreCaseRecord::~ScoreCaseRecord() = default;
