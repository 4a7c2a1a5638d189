// A plug-in as hosts that know only the documented entry see it: it exports
// GiveMyTranslator as its entry, and makes its translator with the general
// regression plug-in it is linked with. GiveMyTranslatorCalls lets a test
// see which entry a host called.

#include "plugin/GiveMyTranslator.h"

#include <dlfcn.h>

namespace {
int calls = 0;
}

extern "C" __attribute__((visibility("default"))) MCQuillon_931::GeneralRegressionTranslator*
GiveMyTranslator() {
    static const auto next =
        reinterpret_cast<GiveMyTranslatorFunction>(::dlsym(RTLD_NEXT, "GiveMyTranslator"));
    ++calls;
    return next();
}

extern "C" __attribute__((visibility("default"))) int GiveMyTranslatorCalls() {
    return calls;
}
