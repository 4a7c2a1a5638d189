/*
 * Sends the process-wide scoring log to a file while a TraceFile lives. Construction opens the
 * file, then lends the log a pointer to the stream; destruction withdraws it.
 */
#include "api/InternalVisibility.h"
#include "core_interface/errors/ScoringLog.h"
#include "quillon/quillon.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace quillon {

namespace {

// The highest level the scoring core writes (details of reading).
constexpr int kAllLevels = 2;

[[noreturn]] void CannotWrite(const std::string& path) {
    throw Error(Error::Kind::InputOutput, 0,
                path + ": cannot write the trace: " + std::strerror(errno));
}

} // namespace

class QUILLON_INTERNAL TraceFile::Impl {
public:
    explicit Impl(const std::string& path) : path_(path) {
        file_.open(path, std::ios::out | std::ios::trunc);
        if (!file_)
            CannotWrite(path);
        ScoringLog::GetInstance()->SetStream(&file_);
        ScoringLog::GetInstance()->SetLevel(kAllLevels);
    }

    // The body runs before the members are destroyed, so the log lets go of file_ while the stream
    // still exists.
    ~Impl() {
        ScoringLog::GetInstance()->SetLevel(0);
        ScoringLog::GetInstance()->SetStream(nullptr);
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void Flush() {
        file_.flush();
        // Stream errors stay set, so a write that failed earlier is reported here too.
        if (!file_)
            CannotWrite(path_);
    }

private:
    std::string path_;
    std::ofstream file_;
};

TraceFile::TraceFile(const std::string& path) : impl_(std::make_unique<Impl>(path)) {}

// Defaulted here because unique_ptr can delete Impl only where its definition is complete.
TraceFile::~TraceFile() = default;

void TraceFile::Flush() {
    impl_->Flush();
}

} // namespace quillon
