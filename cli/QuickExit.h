#pragma once
// Leaving a finished run at once. When the results are written, committed
// and flushed, all that is left is freeing memory: the model, the parsed
// document, the plug-in and the libraries' own teardown (Xerces, ICU,
// OpenSSL, ...). That costs every run a few milliseconds while the system
// takes the whole process back anyway.

#include "cli/ExitCode.h"

namespace quillon::host {

// False in builds that check for leaks: they must see the teardown.
bool MayLeaveWithoutTeardown();

// Flushes standard error and the C streams and ends the process with
// `code`, running no destructor. Standard output must be flushed (and its
// fault reported) first.
[[noreturn]] void LeaveWithoutTeardown(ExitCode code);

} // namespace quillon::host
