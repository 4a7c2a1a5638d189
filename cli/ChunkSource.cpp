#include "cli/ChunkSource.h"

#include "cli/HostError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace quillon::host {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

ChunkSource::ChunkSource(int fd, std::string name, std::size_t chunkBytes, std::size_t maxRowBytes,
                         std::string alreadyRead)
    : fd_(fd), name_(std::move(name)), chunkBytes_(chunkBytes), maxRowBytes_(maxRowBytes),
      pending_(std::move(alreadyRead)) {}

void ChunkSource::Fill(std::size_t wanted) {
    while (!atEnd_ && pending_.size() < wanted) {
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
        else if (pending_[i] == '\n' && quotes % 2 == 0)
            return i + 1;
    }
    bool quoted = quotedAtEnd;
    for (std::size_t i = end; i < pending_.size(); ++i) {
        if (pending_[i] == '"')
            quoted = !quoted;
        else if (pending_[i] == '\n' && !quoted)
            return i + 1;
    }
    return 0;
}

bool ChunkSource::Take(InputChunk& chunk, bool firstRowOnly) {
    // The header is the first row alone.
    std::size_t limit = firstRowOnly ? 1 : chunkBytes_;
    std::size_t boundary = 0;
    Fill(limit);
    if (!firstRowOnly && atEnd_ && pending_.size() <= limit)
        boundary = pending_.size(); // the rest of the input, with or without a final line break
    while (boundary == 0 && (boundary = FindBoundary(limit)) == 0 && !atEnd_ &&
           pending_.size() < maxRowBytes_)
        Fill(std::min(pending_.size() * 2, maxRowBytes_));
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
    nextLine_ += static_cast<long>(std::count(chunk.text.begin(), chunk.text.end(), '\n'));
    return true;
}

bool ChunkSource::NextHeader(InputChunk& chunk) {
    return Take(chunk, true);
}

bool ChunkSource::Next(InputChunk& chunk) {
    return Take(chunk, false);
}

} // namespace quillon::host
