#include "cli/ByteTally.h"

#include <algorithm>

namespace quillon::host {

ByteTally TallyBytes(std::string_view text) {
    // One-byte counters over runs of 255 bytes cannot overflow, and the
    // compiler turns the inner loop into vector compares.
    constexpr std::size_t kRun = 255;
    ByteTally tally;
    const char* bytes = text.data();
    for (std::size_t left = text.size(); left > 0;) {
        const std::size_t run = std::min(left, kRun);
        unsigned char quotes = 0;
        unsigned char lineFeeds = 0;
        unsigned char carriageReturns = 0;
        for (std::size_t i = 0; i < run; ++i) {
            quotes += bytes[i] == '"';
            lineFeeds += bytes[i] == '\n';
            carriageReturns += bytes[i] == '\r';
        }
        tally.quotes += quotes;
        tally.lineFeeds += lineFeeds;
        tally.carriageReturns += carriageReturns;
        bytes += run;
        left -= run;
    }
    return tally;
}

} // namespace quillon::host
