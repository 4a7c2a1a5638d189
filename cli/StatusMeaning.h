#pragma once
// A scoring status code in words, for the summary after a run.

#include <string>

namespace quillon::host {

std::string StatusMeaning(long code);

} // namespace quillon::host
