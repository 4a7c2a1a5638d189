#pragma once
// The host's own faults: a message for stderr and the exit code that goes
// with it.

#include "cli/ExitCode.h"

#include <stdexcept>
#include <string>

namespace quillon::host {

class HostError : public std::runtime_error {
public:
    HostError(ExitCode code, const std::string& message)
        : std::runtime_error(message), code_(code) {}

    ExitCode Code() const { return code_; }

private:
    ExitCode code_;
};

} // namespace quillon::host
