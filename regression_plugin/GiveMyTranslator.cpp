/*
 * Exports the plug-in's entry points under unmangled names, with default visibility so that a host
 * can look them up even if other symbols are hidden.
 */
#include "regression_plugin/GiveMyTranslator.h"

#include "regression_plugin/RegressionTableTranslator.h"

extern "C" __attribute__((visibility("default"))) MCQuillon_931::RegressionTableTranslator*
GiveMyTranslator() {
    return new MCQuillon_931::RegressionTableTranslator();
}

extern "C" __attribute__((visibility("default"))) ScoreTranslator* QuillonNewScoreTranslator() {
    return new MCQuillon_931::RegressionTableTranslator();
}

extern "C" __attribute__((visibility("default"))) const char* QuillonPluginVersion() {
    return QUILLON_VERSION;
}
