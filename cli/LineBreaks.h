#pragma once
// What ends a line of the cases: LF, CRLF, or a CR alone (old Mac files).
// Line numbers in messages count these, so every reader of the input must
// agree on them.

#include <cstddef>
#include <string_view>

namespace quillon::host {

// The length of `text`'s first line, its line break included; text.size()
// when it holds none. A CR as the last byte counts as a line end: callers
// hand over whole lines.
std::size_t FirstLineLength(std::string_view text);

// The same for text that holds no CR.
std::size_t LfLineLength(std::string_view text);

// True when `text` ends with a line break (FirstLineLength's rule).
bool EndsWithLineBreak(std::string_view text);

long CountLineBreaks(std::string_view text);

} // namespace quillon::host
