#pragma once
// --trace FILE: the core library's ScoringLog writes to FILE, at every level,
// for as long as the session lives.

#include <fstream>
#include <string>

namespace quillon::host {

class TraceSession {
public:
    // An empty path leaves the log off.
    explicit TraceSession(const std::string& path);
    ~TraceSession();
    TraceSession(const TraceSession&) = delete;
    TraceSession& operator=(const TraceSession&) = delete;

    // Flushes the trace; throws HostError (input/output) when it could not
    // be written whole.
    void Close();

private:
    std::string path_;
    std::ofstream file_;
};

} // namespace quillon::host
