#pragma once
// Removes the output's temporary file when the run is stopped by SIGINT,
// SIGTERM or SIGHUP, then lets the signal end the process as it would have:
// a stopped run leaves the previous output and no stray temporary. One
// temporary at a time (the host writes one output).

namespace quillon::host {

// Installs the handlers on first use and remembers `path` (copied).
void RemoveOnSignal(const char* path);
// Forgets the path: it was renamed into place or removed.
void ForgetOnSignal();

} // namespace quillon::host
