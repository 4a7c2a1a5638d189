#pragma once
// What `quillon --version` prints: the tool's version, the plug-ins it would
// load (path and version of each) and the Xerces-C++ it was built with.

#include <string>

namespace quillon::host {

// `pluginPath` empty: each plug-in beside the executable. A plug-in that
// cannot be loaded is reported in its line, not thrown.
std::string VersionReport(const std::string& pluginPath);

} // namespace quillon::host
