#include "cli/CasesInput.h"

#include "cli/HostError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace quillon::host {

namespace {

// The gzip magic number is two bytes long.
constexpr std::size_t kMagicBytes = 2;

std::string ReadFirstBytes(int fd, const std::string& name) {
    std::string bytes(kMagicBytes, '\0');
    std::size_t got = 0;
    while (got < kMagicBytes) {
        ssize_t n = ::read(fd, bytes.data() + got, kMagicBytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw HostError(ExitCode::InputOutput, name + ": cannot read: " + std::strerror(errno));
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

} // namespace

CasesInput::CasesInput(const std::string& path) : name_(path == "-" ? "standard input" : path) {
    if (path != "-") {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            throw HostError(ExitCode::InputOutput, path + ": cannot open: " + std::strerror(errno));
    }
    alreadyRead_ = ReadFirstBytes(fd_, name_);
    if (StartsLikeGzip(alreadyRead_))
        gzip_ = std::make_unique<GzipInput>(fd_, std::exchange(alreadyRead_, {}), name_);
}

CasesInput::~CasesInput() {
    gzip_.reset(); // its thread reads fd_
    if (fd_ > 0)
        ::close(fd_);
}

int CasesInput::Descriptor() const {
    return gzip_ ? gzip_->Descriptor() : fd_;
}

void CasesInput::ThrowIfDamaged() {
    if (gzip_)
        gzip_->ThrowIfDamaged();
}

void CasesInput::Finish() {
    if (gzip_)
        gzip_->Finish();
}

} // namespace quillon::host
