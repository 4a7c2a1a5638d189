#pragma once
// Cuts an input stream into blocks of whole CSV rows, so that blocks can be
// parsed apart from each other (on other threads) and memory stays bounded
// whatever the length of the input. The bytes are read straight into the
// chunk's own buffer (reused from chunk to chunk); only the part of a row
// that a read cut off is carried over into the next chunk.

#include "cli/ByteTally.h"

#include <cstddef>
#include <sys/types.h>
#include <string>
#include <string_view>

namespace quillon::host {

struct InputChunk {
    std::string text;          // whole rows; its capacity is kept for the next chunk
    long firstLine = 1;        // physical line of text's first byte
    bool unterminated = false; // no row boundary within the size limit
};

class ChunkSource {
public:
    // Reads from descriptor `fd` (not owned), after `alreadyRead` (the bytes
    // a caller took from it to recognise the format); `name` is used in
    // messages.
    ChunkSource(int fd, std::string name, std::size_t chunkBytes, std::size_t maxRowBytes,
                std::string alreadyRead = {});

    // Sizes the chunks for `workers` scoring threads. The first `workers`
    // chunks grow from 1/workers of the size to the whole, so that every
    // worker starts soon; near the end of a file whose size is known they
    // shrink with what is left, so that the workers finish close together.
    void SpreadOver(std::size_t workers);

    // The first row (the header), without consuming any more of the input.
    // False when the input is empty.
    bool NextHeader(InputChunk& chunk);
    // The next block of whole rows; false at the end of the input.
    bool Next(InputChunk& chunk);

    const std::string& Name() const { return name_; }

private:
    // A chunk's buffer while it fills: its first `filled` bytes are input,
    // the rest is room kept from earlier chunks, so that growing into it
    // costs no zero-fill.
    struct Filling {
        std::string& buffer;
        std::size_t filled = 0;
        std::string_view Bytes() const { return {buffer.data(), filled}; }
    };

    bool Take(InputChunk& chunk, bool firstRowOnly);
    // The size the next chunk is cut near; `pending`: bytes read and not
    // yet handed over.
    std::size_t NextLimit(std::size_t pending) const;
    // Reads until `bytes` holds `wanted` bytes or the input ends; with
    // `untilIdle`, stops early when whole lines are in and no more bytes
    // are ready.
    void Fill(Filling& bytes, std::size_t wanted, bool untilIdle = false);
    void DropByteOrderMark(Filling& bytes);
    bool NothingToReadNow() const;
    // `quotes`: how many the first `limit` bytes hold.
    std::size_t FindBoundary(std::string_view bytes, std::size_t limit, std::size_t quotes) const;
    bool EndsLineAt(std::string_view bytes, std::size_t i) const;
    // The line breaks of the rows before `boundary`; `head` tallies the
    // first `limit` bytes.
    static long LineBreaksOfRows(std::string_view bytes, std::size_t boundary, std::size_t limit,
                                 const ByteTally& head);

    int fd_;
    std::string name_;
    std::size_t chunkBytes_;
    std::size_t maxRowBytes_;
    std::string carried_; // read, not yet handed over: the start of the next row
    bool atEnd_ = false;
    bool started_ = false;
    long nextLine_ = 1;
    std::size_t workers_ = 1;
    std::size_t chunksCut_ = 0; // chunks of rows handed over (the header is not one)
    // A regular file: where reading stands and where the file ends; -1 for
    // a pipe or device, whose end nobody knows in advance.
    off_t position_ = -1;
    off_t fileBytes_ = -1;
};

} // namespace quillon::host
