#pragma once
// gzip output through zlib: bytes in, a gzip member out, as the bytes come.

#include <zlib.h>

#include <string>
#include <string_view>

namespace quillon::host {

class GzipCompressor {
public:
    GzipCompressor();
    ~GzipCompressor();
    GzipCompressor(const GzipCompressor&) = delete;
    GzipCompressor& operator=(const GzipCompressor&) = delete;

    // Appends what zlib gives for `bytes` to `out` (it may hold some back).
    void Compress(std::string_view bytes, std::string& out);
    // Appends the rest and the gzip trailer; nothing may follow.
    void Finish(std::string& out);

private:
    void Run(std::string_view bytes, int flush, std::string& out);

    z_stream stream_{};
};

// True for a path whose name asks for gzip'd output.
bool NamesGzipFile(const std::string& path);

} // namespace quillon::host
