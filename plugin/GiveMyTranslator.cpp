#include "plugin/GiveMyTranslator.h"

#include "plugin/GeneralRegressionTranslator.h"

extern "C" __attribute__((visibility("default"))) MCQuillon_931::GeneralRegressionTranslator*
GiveMyTranslator() {
    return new MCQuillon_931::GeneralRegressionTranslator();
}

extern "C" __attribute__((visibility("default"))) ScoreTranslator* QuillonNewScoreTranslator() {
    return new MCQuillon_931::GeneralRegressionTranslator();
}

extern "C" __attribute__((visibility("default"))) const char* QuillonPluginVersion() {
    return QUILLON_VERSION;
}
