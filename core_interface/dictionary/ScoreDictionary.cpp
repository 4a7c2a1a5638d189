#include "core_interface/dictionary/ScoreDictionary.h"

// Out of line so that the vtable and type information live in the core
// library once.
ScoreDictionary::~ScoreDictionary() = default;
