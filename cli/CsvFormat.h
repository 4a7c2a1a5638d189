#pragma once
// Writing CSV cells (RFC 4180): text quoted only when it must be, numbers in
// the shortest form that reads back to the same double, or rounded to a
// number of significant digits.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon::host {

// Line ends: LF for the Unix tools a result is piped into, CRLF as RFC 4180
// writes them.
inline constexpr std::string_view kLfLineEnd = "\n";
inline constexpr std::string_view kCrlfLineEnd = "\r\n";

// Appends `text` as one cell, quoted (by libcsv) when it holds a comma, a
// quote or a line break.
void AppendCsvText(std::string& out, std::string_view text);

// The most significant digits a number cell is written with, and the most
// characters such a cell takes ("-2.2250738585072014e-308").
inline constexpr int kMostSignificantDigits = 17;
inline constexpr std::size_t kCsvNumberChars = 24;

// Writes `value` at `out`, which has room for kCsvNumberChars, and returns
// the end; NaN (the library's empty cell) and the system-missing value are
// an empty cell. `significantDigits` 0 (the shortest form that reads back
// to `value`) to kMostSignificantDigits.
char* WriteCsvNumber(char* out, double value, int significantDigits = 0);

// The same, appended to `out`.
void AppendCsvNumber(std::string& out, double value, int significantDigits = 0);

} // namespace quillon::host
