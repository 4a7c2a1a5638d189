#include "cli/TraceSession.h"

#include "cli/HostError.h"
#include "core_interface/errors/ScoringLog.h"

#include <cerrno>
#include <cstring>

namespace quillon::host {

namespace {

// The highest level the scoring core writes (details of reading).
constexpr int kAllLevels = 2;

} // namespace

TraceSession::TraceSession(const std::string& path) : path_(path) {
    if (path.empty())
        return;
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_)
        throw HostError(ExitCode::InputOutput,
                        path + ": cannot write the trace: " + std::strerror(errno));
    ScoringLog::GetInstance()->SetStream(&file_);
    ScoringLog::GetInstance()->SetLevel(kAllLevels);
}

TraceSession::~TraceSession() {
    if (!file_.is_open())
        return;
    ScoringLog::GetInstance()->SetLevel(0);
    ScoringLog::GetInstance()->SetStream(nullptr);
}

} // namespace quillon::host

namespace quillon::host {

void TraceSession::Close() {
    if (!file_.is_open())
        return;
    file_.flush();
    if (!file_)
        throw HostError(ExitCode::InputOutput,
                        path_ + ": cannot write the trace: " + std::strerror(errno));
}

} // namespace quillon::host
