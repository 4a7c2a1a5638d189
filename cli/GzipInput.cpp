#include "cli/GzipInput.h"

#include "cli/HostError.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillon::host {

namespace {

// windowBits 15 plus 32: a gzip (or zlib) header, recognised by zlib.
constexpr int kAutoHeaderWindowBits = 15 + 32;
constexpr std::size_t kBlockBytes = 64u << 10;

bool SendAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL: a reader that stopped early must not raise SIGPIPE.
        ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0)
            return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

constexpr ssize_t kStopped = -2;

// Reads a block into `buffer`; 0 at the end, -1 on a fault, kStopped once
// `stopFd` is readable: a pipe that stays idle must not keep a failed run
// waiting.
ssize_t ReadBlock(int fd, int stopFd, unsigned char* buffer) {
    for (;;) {
        pollfd ready[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (::poll(ready, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (ready[1].revents != 0)
            return kStopped;
        ssize_t got = ::read(fd, buffer, kBlockBytes);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

std::string InflateInto(int fd, int stopFd, std::string alreadyRead, int sink) {
    z_stream stream{};
    if (inflateInit2(&stream, kAutoHeaderWindowBits) != Z_OK)
        return "cannot start reading gzip: out of memory";
    std::string input = std::move(alreadyRead);
    stream.next_in = reinterpret_cast<unsigned char*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    unsigned char out[kBlockBytes];
    std::string fault;
    bool inMember = true;
    bool outputFull = false;
    for (;;) {
        if (stream.avail_in == 0 && !outputFull) {
            input.resize(kBlockBytes);
            ssize_t got = ReadBlock(fd, stopFd, reinterpret_cast<unsigned char*>(input.data()));
            if (got == kStopped)
                break;
            if (got < 0) {
                fault = std::string("cannot read: ") + std::strerror(errno);
                break;
            }
            if (got == 0) {
                if (inMember)
                    fault = "the gzip stream is truncated (it ends inside a member)";
                break;
            }
            input.resize(static_cast<std::size_t>(got));
            stream.next_in = reinterpret_cast<unsigned char*>(input.data());
            stream.avail_in = static_cast<uInt>(input.size());
        }
        if (!inMember) {
            inflateReset(&stream); // a further member of a concatenated file
            inMember = true;
        }
        stream.next_out = out;
        stream.avail_out = sizeof out;
        int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            fault = std::string("the gzip stream is damaged: ") +
                    (stream.msg != nullptr ? stream.msg : "inflate failed");
            break;
        }
        outputFull = stream.avail_out == 0;
        if (!SendAll(sink, out, sizeof out - stream.avail_out))
            break;
        if (status == Z_STREAM_END)
            inMember = false;
    }
    inflateEnd(&stream);
    return fault;
}

} // namespace

bool StartsLikeGzip(std::string_view firstBytes) {
    return firstBytes.size() >= 2 && static_cast<unsigned char>(firstBytes[0]) == 0x1f &&
           static_cast<unsigned char>(firstBytes[1]) == 0x8b;
}

GzipInput::GzipInput(int fd, std::string alreadyRead, std::string name) : name_(std::move(name)) {
    int stop[2];
    if (::pipe2(stop, O_CLOEXEC) != 0)
        throw HostError(ExitCode::InputOutput,
                        name_ + ": cannot start reading gzip: " + std::strerror(errno));
    stopRead_ = stop[0];
    stopWrite_ = stop[1];
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw HostError(ExitCode::InputOutput,
                        name_ + ": cannot start reading gzip: " + std::strerror(errno));
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    thread_ = std::thread(
        [this, fd, prefix = std::move(alreadyRead)]() mutable { Inflate(fd, std::move(prefix)); });
}

GzipInput::~GzipInput() {
    Stop();
    ::close(readEnd_);
    if (thread_.joinable())
        thread_.join();
    ::close(stopRead_);
    ::close(stopWrite_);
}

void GzipInput::Stop() {
    // Wakes a thread waiting for input; a thread blocked in send() gets
    // EPIPE. Either way it ends.
    const char wake = 0;
    [[maybe_unused]] ssize_t written = ::write(stopWrite_, &wake, 1);
    ::shutdown(readEnd_, SHUT_RDWR);
}

void GzipInput::Finish() {
    if (thread_.joinable())
        thread_.join();
    if (!fault_.empty())
        throw HostError(ExitCode::InputOutput, name_ + ": " + fault_);
}

void GzipInput::ThrowIfDamaged() {
    Stop();
    Finish();
}

void GzipInput::Inflate(int fd, std::string alreadyRead) {
    fault_ = InflateInto(fd, stopRead_, std::move(alreadyRead), writeEnd_);
    ::close(writeEnd_);
}

} // namespace quillon::host
