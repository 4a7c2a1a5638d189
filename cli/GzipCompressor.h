#pragma once
// gzip output through zlib, as one gzip member whose deflate data is made
// in pieces, each apart from the others: a piece ends on a byte boundary
// and refers to nothing before it, so the pieces of a run, joined in input
// order, are one deflate stream. The scoring threads deflate their own
// chunks' output (PieceDeflater) and the writer only frames them
// (GzipCompressor): compressing is no longer one thread's work.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::host {

struct DeflatedPiece {
    std::string bytes;       // deflate data, ending with an empty stored block
    uLong crc = 0;           // CRC-32 of the plain bytes
    std::uint64_t plain = 0; // how many plain bytes
};

// One per thread.
class PieceDeflater {
public:
    PieceDeflater();
    ~PieceDeflater();
    PieceDeflater(const PieceDeflater&) = delete;
    PieceDeflater& operator=(const PieceDeflater&) = delete;

    // Replaces `piece` with the deflated `bytes`.
    void Deflate(std::string_view bytes, DeflatedPiece& piece);

private:
    z_stream stream_{};
};

// The gzip member around the pieces: header, pieces, the last block, the
// trailer (CRC-32 and length of everything).
class GzipCompressor {
public:
    // Appends the bytes of `bytes` deflated here, as a piece of its own.
    void Compress(std::string_view bytes, std::string& out);
    // Appends a piece deflated elsewhere.
    void Append(const DeflatedPiece& piece, std::string& out);
    // Appends the end of the member; nothing may follow.
    void Finish(std::string& out);

private:
    void Start(std::string& out);

    PieceDeflater deflater_;
    DeflatedPiece piece_; // reused by Compress
    bool started_ = false;
    uLong crc_ = crc32(0, nullptr, 0);
    std::uint64_t plain_ = 0;
};

// True for a path whose name asks for gzip'd output.
bool NamesGzipFile(const std::string& path);

} // namespace quillon::host
