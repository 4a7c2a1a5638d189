#include "core_interface/models/ScoreModel.h"

// Out of line so that the vtable and type information live in the core
// library once.
ScoreModel::~ScoreModel() = default;
