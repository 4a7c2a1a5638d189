#pragma once
// The plug-in's exported entry points. GiveMyTranslator keeps the type that
// existing hosts call it through (a GiveMyTranslatorFunction, whose result
// they convert to ScoreTranslator* with GeneralRegressionTranslator.h
// included). A host that loads any plug-in calls QuillonNewScoreTranslator
// (core_interface/models/PluginEntryPoints.h) instead. Either way the caller
// owns the translator: delete it through ScoreTranslator's virtual destructor.

#include "core_interface/models/PluginEntryPoints.h"

namespace MCQuillon_931 {
class GeneralRegressionTranslator;
}

extern "C" {
MCQuillon_931::GeneralRegressionTranslator* GiveMyTranslator();
}

using GiveMyTranslatorFunction = MCQuillon_931::GeneralRegressionTranslator* (*)();
