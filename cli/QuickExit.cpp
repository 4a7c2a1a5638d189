#include "cli/QuickExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace quillon::host {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kChecksLeaks = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kChecksLeaks = true;
#else
constexpr bool kChecksLeaks = false;
#endif
#else
constexpr bool kChecksLeaks = false;
#endif

} // namespace

bool MayLeaveWithoutTeardown() {
    return !kChecksLeaks;
}

void LeaveWithoutTeardown(ExitCode code) {
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(code));
}

} // namespace quillon::host
