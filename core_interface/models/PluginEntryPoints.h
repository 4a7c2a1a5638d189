#pragma once
// The C entry points every plug-in exports, with the types a host calls them
// through. Each returns the common base, so that one host call fits every
// plug-in: a call through another plug-in's declared type is undefined.
// The older GiveMyTranslator entries stay for hosts that call a known plug-in
// by its own type.

#include "core_interface/models/ScoreTranslator.h"

extern "C" {
// A new translator; the caller deletes it through ScoreTranslator's virtual
// destructor before the plug-in is unloaded.
ScoreTranslator* QuillonNewScoreTranslator();
// The plug-in's release, for `quillon --version`.
const char* QuillonPluginVersion();
}

inline constexpr const char* kNewScoreTranslatorEntry = "QuillonNewScoreTranslator";
inline constexpr const char* kPluginVersionEntry = "QuillonPluginVersion";

using NewScoreTranslatorFunction = ScoreTranslator* (*)();
using QuillonPluginVersionFunction = const char* (*)();
