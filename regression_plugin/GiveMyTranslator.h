#pragma once
// The regression-table plug-in's only exported entry point, the same one
// as the general regression plug-in's. A host that loads the library with
// dlopen finds it with dlsym("GiveMyTranslator") as a
// GiveMyRegressionTableTranslatorFunction, converts the result to
// ScoreTranslator* (an upcast that needs no plug-in symbol once
// RegressionTableTranslator.h is included) and owns the translator.

#include "core_interface/models/ScoreTranslator.h"

namespace MCQuillon_931 {
class RegressionTableTranslator;
}

extern "C" {
MCQuillon_931::RegressionTableTranslator* GiveMyTranslator();
// The plug-in's release, for `quillon --version`.
const char* QuillonPluginVersion();
}

using GiveMyRegressionTableTranslatorFunction = MCQuillon_931::RegressionTableTranslator* (*)();
