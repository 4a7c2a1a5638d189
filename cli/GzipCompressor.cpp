#include "cli/GzipCompressor.h"

#include <new>
#include <stdexcept>

namespace quillon::host {

namespace {

// windowBits 15 plus 16: a gzip header and trailer rather than zlib's own.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kOutputStep = 64u << 10;

} // namespace

GzipCompressor::GzipCompressor() {
    if (deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
}

GzipCompressor::~GzipCompressor() {
    deflateEnd(&stream_);
}

void GzipCompressor::Compress(std::string_view bytes, std::string& out) {
    Run(bytes, Z_NO_FLUSH, out);
}

void GzipCompressor::Finish(std::string& out) {
    Run({}, Z_FINISH, out);
}

void GzipCompressor::Run(std::string_view bytes, int flush, std::string& out) {
    // zlib takes a non-const pointer but does not write through next_in.
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_.avail_in = static_cast<uInt>(bytes.size());
    for (;;) {
        std::size_t used = out.size();
        out.resize(used + kOutputStep);
        stream_.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream_.avail_out = static_cast<uInt>(kOutputStep);
        int status = deflate(&stream_, flush);
        out.resize(out.size() - stream_.avail_out);
        if (status == Z_STREAM_END)
            return;
        if (status != Z_OK && status != Z_BUF_ERROR)
            throw std::runtime_error("gzip compression failed");
        if (stream_.avail_out != 0 && stream_.avail_in == 0 && flush != Z_FINISH)
            return;
    }
}

bool NamesGzipFile(const std::string& path) {
    return path.size() > 3 && path.ends_with(".gz");
}

} // namespace quillon::host
