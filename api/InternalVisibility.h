#pragma once
// A class nested in an exported one is exported with it; the library's
// own nested classes (Model::Impl, Scorer::Impl) are marked to stay inside.

#if defined(__GNUC__) || defined(__clang__)
#define QUILLON_INTERNAL __attribute__((visibility("hidden")))
#else
#define QUILLON_INTERNAL
#endif
