#include "cli/ChunkSource.h"

#include "cli/HostError.h"
#include "cli/LineBreaks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace quillon::host {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

ChunkSource::ChunkSource(int fd, std::string name, std::size_t chunkBytes, std::size_t maxRowBytes,
                         std::string alreadyRead)
    : fd_(fd), name_(std::move(name)), chunkBytes_(chunkBytes), maxRowBytes_(maxRowBytes),
      pending_(std::move(alreadyRead)) {}

bool ChunkSource::NothingToReadNow() const {
    pollfd ready{fd_, POLLIN, 0};
    return ::poll(&ready, 1, 0) == 0;
}

void ChunkSource::Fill(std::size_t wanted, bool untilIdle) {
    // The byte order mark can only be told once its three bytes are in,
    // however the reads split them.
    if (!started_)
        wanted = std::max(wanted, kUtf8ByteOrderMark.size());
    while (!atEnd_ && pending_.size() < wanted) {
        // A slow pipe: the rows that are here go on now, so that a reader
        // downstream sees results while the input is still coming.
        if (untilIdle && std::memchr(pending_.data(), '\n', pending_.size()) != nullptr &&
            NothingToReadNow())
            return;
        std::size_t used = pending_.size();
        pending_.resize(std::max(wanted, used + 65536));
        ssize_t got = ::read(fd_, pending_.data() + used, pending_.size() - used);
        if (got < 0 && errno == EINTR) {
            pending_.resize(used);
            continue;
        }
        if (got < 0) {
            int error = errno;
            pending_.resize(used);
            throw HostError(ExitCode::InputOutput,
                            name_ + ": cannot read: " + std::strerror(error));
        }
        pending_.resize(used + static_cast<std::size_t>(got));
        atEnd_ = got == 0;
    }
    if (!started_) {
        started_ = true;
        // Spreadsheets often start a UTF-8 file with a byte order mark; it is
        // not part of the first column's name.
        if (std::string_view(pending_).starts_with(kUtf8ByteOrderMark))
            pending_.erase(0, kUtf8ByteOrderMark.size());
    }
}

bool ChunkSource::EndsLineAt(std::size_t i) const {
    if (pending_[i] == '\n')
        return true;
    // A CR alone ends a line (old Mac files); before an LF it is half of a
    // CRLF, and as the last byte read so far nobody knows yet.
    if (pending_[i] != '\r')
        return false;
    return i + 1 < pending_.size() ? pending_[i + 1] != '\n' : atEnd_;
}

std::size_t ChunkSource::FindBoundary(std::size_t limit) const {
    // A line break ends a row when an even number of quotes precede it: a
    // quoted field opens and closes with one, and "" inside it counts two.
    // The last such break within `limit`, else the first one after it.
    std::size_t end = std::min(limit, pending_.size());
    std::size_t quotes =
        static_cast<std::size_t>(std::count(pending_.begin(), pending_.begin() + end, '"'));
    bool quotedAtEnd = quotes % 2 == 1;
    for (std::size_t i = end; i-- > 0;) {
        if (pending_[i] == '"')
            --quotes;
        else if (quotes % 2 == 0 && EndsLineAt(i))
            return i + 1;
    }
    bool quoted = quotedAtEnd;
    for (std::size_t i = end; i < pending_.size(); ++i) {
        if (pending_[i] == '"')
            quoted = !quoted;
        else if (!quoted && EndsLineAt(i))
            return i + 1;
    }
    return 0;
}

bool ChunkSource::Take(InputChunk& chunk, bool firstRowOnly) {
    // The header is the first row alone.
    std::size_t limit = firstRowOnly ? 1 : chunkBytes_;
    std::size_t boundary = 0;
    Fill(limit, !firstRowOnly);
    if (!firstRowOnly && atEnd_ && pending_.size() <= limit)
        boundary = pending_.size(); // the rest of the input, with or without a final line break
    while (boundary == 0 && (boundary = FindBoundary(limit)) == 0 && !atEnd_ &&
           pending_.size() < maxRowBytes_)
        Fill(std::min(std::max(pending_.size() * 2, chunkBytes_), maxRowBytes_));
    if (pending_.empty())
        return false;
    chunk.unterminated = false;
    if (boundary == 0) {
        // The rest of the input, or a row that never ends within the limit.
        boundary = pending_.size();
        chunk.unterminated = !atEnd_;
    }
    chunk.text.assign(pending_, 0, boundary);
    pending_.erase(0, boundary);
    chunk.firstLine = nextLine_;
    nextLine_ += CountLineBreaks(chunk.text);
    return true;
}

bool ChunkSource::NextHeader(InputChunk& chunk) {
    return Take(chunk, true);
}

bool ChunkSource::Next(InputChunk& chunk) {
    return Take(chunk, false);
}

} // namespace quillon::host
