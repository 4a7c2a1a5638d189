#pragma once
// The regression-table plug-in's exported entry points, named as the
// general regression plug-in's. GiveMyTranslator returns this plug-in's own
// class: a host calls it only as a GiveMyRegressionTableTranslatorFunction.
// A host that loads any plug-in calls QuillonNewScoreTranslator
// (core_interface/models/PluginEntryPoints.h) instead. The caller owns the
// translator.

#include "core_interface/models/PluginEntryPoints.h"

namespace MCQuillon_931 {
class RegressionTableTranslator;
}

extern "C" {
MCQuillon_931::RegressionTableTranslator* GiveMyTranslator();
}

using GiveMyRegressionTableTranslatorFunction = MCQuillon_931::RegressionTableTranslator* (*)();
