#pragma once
// gzip'd cases, recognised by their first two bytes (1f 8b) whatever the
// file is called, inflated by zlib on a thread of their own into a socket
// whose other end reads like the plain input: the CSV reading stays one
// code path. Concatenated gzip members read as one stream.

#include <string>
#include <string_view>
#include <thread>

namespace quillon::host {

bool StartsLikeGzip(std::string_view firstBytes);

class GzipInput {
public:
    // `fd` (not owned) is read after `alreadyRead`, the bytes taken from it
    // to recognise the format. `name` is used in messages.
    GzipInput(int fd, std::string alreadyRead, std::string name);
    ~GzipInput();
    GzipInput(const GzipInput&) = delete;
    GzipInput& operator=(const GzipInput&) = delete;

    // Where the inflated bytes are read.
    int Descriptor() const { return readEnd_; }
    // Waits for the inflating thread; throws HostError (input/output) for a
    // damaged or truncated stream, so that it never passes for a short input.
    void Finish();
    // After the reading side failed: stops inflating and throws the
    // stream's own fault, if it had one (a cut-off stream shows up first as
    // a short or empty CSV).
    void ThrowIfDamaged();

private:
    void Inflate(int fd, std::string alreadyRead);
    void Stop();

    std::string name_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    int stopRead_ = -1; // readable once the reading side gave up
    int stopWrite_ = -1;
    std::string fault_; // set by the inflating thread before it ends
    std::thread thread_;
};

} // namespace quillon::host
