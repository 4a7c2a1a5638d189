#pragma once
// The plug-in's only exported entry point. A host that loads the library
// with dlopen finds it with dlsym("GiveMyTranslator") as a
// GiveMyTranslatorFunction, converts the result to ScoreTranslator* (an
// upcast that needs no plug-in symbol once GeneralRegressionTranslator.h is
// included) and owns the translator: delete it through ScoreTranslator's
// virtual destructor.

#include "core_interface/models/ScoreTranslator.h"

namespace MCQuillon_931 {
class GeneralRegressionTranslator;
}

extern "C" {
MCQuillon_931::GeneralRegressionTranslator* GiveMyTranslator();
// The plug-in's release, for `quillon --version`.
const char* QuillonPluginVersion();
}

using GiveMyTranslatorFunction = MCQuillon_931::GeneralRegressionTranslator* (*)();
using QuillonPluginVersionFunction = const char* (*)();
