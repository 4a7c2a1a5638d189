#pragma once
// The bytes that decide where rows and lines end, counted in one pass: the
// chunk cutter needs the quote parity and the line count of every chunk,
// and it must stay far faster than the threads that parse what it cuts.

#include <cstddef>
#include <string_view>

namespace quillon::host {

struct ByteTally {
    std::size_t quotes = 0;
    std::size_t lineFeeds = 0;
    std::size_t carriageReturns = 0;
};

ByteTally TallyBytes(std::string_view text);

} // namespace quillon::host
