#include "cli/GzipCompressor.h"

#include <new>
#include <stdexcept>

namespace quillon::host {

namespace {

// Negative windowBits: raw deflate data, the member's frame written here.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kOutputStep = 64u << 10;

// ID1 ID2, deflate, no flags, no time, no extra flags, OS unknown (255
// would do as well; 3, Unix, is what zlib writes).
constexpr unsigned char kHeader[] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
// A final block, fixed Huffman codes, holding only the end-of-block code.
constexpr unsigned char kLastBlock[] = {0x03, 0x00};

void AppendLittleEndian32(std::uint64_t value, std::string& out) {
    for (int byte = 0; byte < 4; ++byte)
        out.push_back(static_cast<char>((value >> (8 * byte)) & 0xff));
}

} // namespace

PieceDeflater::PieceDeflater() {
    if (deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
}

PieceDeflater::~PieceDeflater() {
    deflateEnd(&stream_);
}

void PieceDeflater::Deflate(std::string_view bytes, DeflatedPiece& piece) {
    // A fresh stream for each piece: nothing in it points back into another.
    deflateReset(&stream_);
    piece.bytes.clear();
    piece.crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                      static_cast<uInt>(bytes.size()));
    piece.plain = bytes.size();
    // zlib takes a non-const pointer but does not write through next_in.
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_.avail_in = static_cast<uInt>(bytes.size());
    // Z_SYNC_FLUSH ends the data with an empty stored block: byte-aligned,
    // and not the last block, so that another piece can follow.
    do {
        std::size_t used = piece.bytes.size();
        piece.bytes.resize(used + kOutputStep);
        stream_.next_out = reinterpret_cast<Bytef*>(piece.bytes.data() + used);
        stream_.avail_out = static_cast<uInt>(kOutputStep);
        int status = deflate(&stream_, Z_SYNC_FLUSH);
        piece.bytes.resize(piece.bytes.size() - stream_.avail_out);
        if (status != Z_OK && status != Z_BUF_ERROR)
            throw std::runtime_error("gzip compression failed");
    } while (stream_.avail_out == 0);
}

void GzipCompressor::Start(std::string& out) {
    if (started_)
        return;
    started_ = true;
    out.append(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
}

void GzipCompressor::Compress(std::string_view bytes, std::string& out) {
    deflater_.Deflate(bytes, piece_);
    Append(piece_, out);
}

void GzipCompressor::Append(const DeflatedPiece& piece, std::string& out) {
    Start(out);
    out += piece.bytes;
    crc_ = crc32_combine(crc_, piece.crc, static_cast<z_off_t>(piece.plain));
    plain_ += piece.plain;
}

void GzipCompressor::Finish(std::string& out) {
    Start(out);
    out.append(reinterpret_cast<const char*>(kLastBlock), sizeof kLastBlock);
    AppendLittleEndian32(crc_, out);
    AppendLittleEndian32(plain_, out); // the length modulo 2^32, as gzip keeps it
}

bool NamesGzipFile(const std::string& path) {
    return path.size() > 3 && path.ends_with(".gz");
}

} // namespace quillon::host
