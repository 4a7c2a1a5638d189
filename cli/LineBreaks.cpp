#include "cli/LineBreaks.h"

#include "cli/ByteTally.h"

#include <cstring>

namespace quillon::host {

std::size_t FirstLineLength(std::string_view text) {
    // Two memchr passes stay far faster than a byte loop over two values.
    const char* begin = text.data();
    const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', text.size()));
    std::size_t end = lf != nullptr ? static_cast<std::size_t>(lf - begin) + 1 : text.size();
    const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', end));
    // A CR before anything but the LF is a line end of its own.
    if (cr != nullptr && cr + 1 != lf)
        return static_cast<std::size_t>(cr - begin) + 1;
    return end;
}

std::size_t LfLineLength(std::string_view text) {
    const auto* lf = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
    return lf != nullptr ? static_cast<std::size_t>(lf - text.data()) + 1 : text.size();
}

bool EndsWithLineBreak(std::string_view text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

long CountLineBreaks(std::string_view text) {
    // Without a CR every line break is an LF.
    if (const ByteTally tally = TallyBytes(text); tally.carriageReturns == 0)
        return static_cast<long>(tally.lineFeeds);
    long breaks = 0;
    while (!text.empty()) {
        std::size_t length = FirstLineLength(text);
        if (EndsWithLineBreak(text.substr(0, length)))
            ++breaks;
        text.remove_prefix(length);
    }
    return breaks;
}

} // namespace quillon::host
