#include "cli/ChunkSource.h"

#include "cli/ByteTally.h"
#include "cli/HostError.h"
#include "cli/LineBreaks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::host {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// The least one read asks for: reads stop near the chunk limit, so that the
// part of a row carried over to the next chunk stays small.
constexpr std::size_t kLeastRead = 4096;
// The smallest chunk cut near the end of a file: a few hundred rows, far
// more work than handing a chunk over costs.
constexpr std::size_t kLeastTailChunk = 16u << 10;

} // namespace

ChunkSource::ChunkSource(int fd, std::string name, std::size_t chunkBytes, std::size_t maxRowBytes,
                         std::string alreadyRead)
    : fd_(fd), name_(std::move(name)), chunkBytes_(chunkBytes), maxRowBytes_(maxRowBytes),
      carried_(std::move(alreadyRead)) {
    struct stat file {};
    if (::fstat(fd_, &file) != 0 || !S_ISREG(file.st_mode))
        return;
    position_ = ::lseek(fd_, 0, SEEK_CUR);
    if (position_ >= 0)
        fileBytes_ = file.st_size;
}

void ChunkSource::SpreadOver(std::size_t workers) {
    workers_ = std::max<std::size_t>(workers, 1);
}

std::size_t ChunkSource::NextLimit(std::size_t pending) const {
    std::size_t limit = chunkBytes_;
    if (workers_ == 1)
        return limit;
    if (chunksCut_ < workers_)
        limit = chunkBytes_ * (chunksCut_ + 1) / workers_;
    // Only a guide: a file that grows or shrinks while it is read is still
    // read to its end.
    if (fileBytes_ >= 0) {
        const std::size_t left =
            static_cast<std::size_t>(std::max<off_t>(fileBytes_ - position_, 0)) + pending;
        const std::size_t least = std::min(kLeastTailChunk, chunkBytes_ / workers_);
        limit = std::min(limit, std::max(left / workers_, least));
    }
    return std::max<std::size_t>(limit, 1);
}

bool ChunkSource::NothingToReadNow() const {
    pollfd ready{fd_, POLLIN, 0};
    return ::poll(&ready, 1, 0) == 0;
}

void ChunkSource::Fill(Filling& bytes, std::size_t wanted, bool untilIdle) {
    // The byte order mark can only be told once its three bytes are in,
    // however the reads split them.
    if (!started_)
        wanted = std::max(wanted, kUtf8ByteOrderMark.size());
    while (!atEnd_ && bytes.filled < wanted) {
        // A slow pipe: the rows that are here go on now, so that a reader
        // downstream sees results while the input is still coming.
        if (untilIdle && std::memchr(bytes.buffer.data(), '\n', bytes.filled) != nullptr &&
            NothingToReadNow())
            break;
        const std::size_t request = std::max(wanted - bytes.filled, kLeastRead);
        if (bytes.buffer.size() < bytes.filled + request)
            bytes.buffer.resize(bytes.filled + request);
        ssize_t got = ::read(fd_, bytes.buffer.data() + bytes.filled, request);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            int error = errno;
            throw HostError(ExitCode::InputOutput,
                            name_ + ": cannot read: " + std::strerror(error));
        }
        bytes.filled += static_cast<std::size_t>(got);
        if (position_ >= 0)
            position_ += got;
        atEnd_ = got == 0;
    }
    DropByteOrderMark(bytes);
}

void ChunkSource::DropByteOrderMark(Filling& bytes) {
    if (started_)
        return;
    // Fill stops short of three bytes only at the end or after a line
    // break, so a mark is known to be there or not.
    started_ = true;
    // Spreadsheets often start a UTF-8 file with a byte order mark; it is
    // not part of the first column's name.
    if (!bytes.Bytes().starts_with(kUtf8ByteOrderMark))
        return;
    bytes.filled -= kUtf8ByteOrderMark.size();
    std::memmove(bytes.buffer.data(), bytes.buffer.data() + kUtf8ByteOrderMark.size(),
                 bytes.filled);
}

bool ChunkSource::EndsLineAt(std::string_view bytes, std::size_t i) const {
    if (bytes[i] == '\n')
        return true;
    // A CR alone ends a line (old Mac files); before an LF it is half of a
    // CRLF, and as the last byte read so far nobody knows yet.
    if (bytes[i] != '\r')
        return false;
    return i + 1 < bytes.size() ? bytes[i + 1] != '\n' : atEnd_;
}

std::size_t ChunkSource::FindBoundary(std::string_view bytes, std::size_t limit,
                                      std::size_t quotes) const {
    // A line break ends a row when an even number of quotes precede it: a
    // quoted field opens and closes with one, and "" inside it counts two.
    // The last such break within `limit`, else the first one after it.
    const std::size_t end = std::min(limit, bytes.size());
    bool quotedAtEnd = quotes % 2 == 1;
    for (std::size_t i = end; i-- > 0;) {
        if (bytes[i] == '"')
            --quotes;
        else if (quotes % 2 == 0 && EndsLineAt(bytes, i))
            return i + 1;
    }
    bool quoted = quotedAtEnd;
    for (std::size_t i = end; i < bytes.size(); ++i) {
        if (bytes[i] == '"')
            quoted = !quoted;
        else if (!quoted && EndsLineAt(bytes, i))
            return i + 1;
    }
    return 0;
}

bool ChunkSource::Take(InputChunk& chunk, bool firstRowOnly) {
    // A buffer that once held an outsized row is not kept at that size.
    if (chunk.text.capacity() > 2 * chunkBytes_ + kLeastRead)
        std::string().swap(chunk.text);
    Filling bytes{chunk.text, carried_.size()};
    if (bytes.buffer.size() < carried_.size())
        bytes.buffer.resize(carried_.size());
    carried_.copy(bytes.buffer.data(), carried_.size());
    carried_.clear();
    // The header is the first row alone.
    const std::size_t limit = firstRowOnly ? 1 : NextLimit(bytes.filled);
    std::size_t boundary = 0;
    Fill(bytes, limit, !firstRowOnly);
    ByteTally head = TallyBytes(bytes.Bytes().substr(0, limit));
    if (!firstRowOnly && atEnd_ && bytes.filled <= limit)
        boundary = bytes.filled; // the rest of the input, with or without a final line break
    while (boundary == 0 && (boundary = FindBoundary(bytes.Bytes(), limit, head.quotes)) == 0 &&
           !atEnd_ && bytes.filled < maxRowBytes_) {
        const std::size_t had = bytes.filled;
        Fill(bytes, std::min(std::max(bytes.filled * 2, chunkBytes_), maxRowBytes_));
        if (had < limit)
            head = TallyBytes(bytes.Bytes().substr(0, limit));
    }
    if (bytes.filled == 0) {
        chunk.text.clear();
        return false;
    }
    chunk.unterminated = false;
    if (boundary == 0) {
        // The rest of the input, or a row that never ends within the limit.
        boundary = bytes.filled;
        chunk.unterminated = !atEnd_;
    }
    if (!firstRowOnly)
        ++chunksCut_;
    chunk.firstLine = nextLine_;
    nextLine_ += LineBreaksOfRows(bytes.Bytes(), boundary, limit, head);
    carried_.assign(bytes.Bytes().substr(boundary));
    chunk.text.resize(boundary);
    return true;
}

long ChunkSource::LineBreaksOfRows(std::string_view bytes, std::size_t boundary,
                                   std::size_t limit, const ByteTally& head) {
    // Without a CR in the first `limit` bytes, the line feeds counted there
    // less those between the boundary and the limit are the answer: the
    // rows are not read a second time.
    if (head.carriageReturns != 0 || boundary > limit)
        return CountLineBreaks(bytes.substr(0, boundary));
    return static_cast<long>(head.lineFeeds -
                             TallyBytes(bytes.substr(boundary, limit - boundary)).lineFeeds);
}

bool ChunkSource::NextHeader(InputChunk& chunk) {
    return Take(chunk, true);
}

bool ChunkSource::Next(InputChunk& chunk) {
    return Take(chunk, false);
}

} // namespace quillon::host
