#pragma once
// Writes a double in the shortest text that reads back to it, byte for byte
// what std::to_chars(first, last, value) writes: fixed or scientific,
// whichever is shorter (fixed on a tie), the digits those closest to the
// value. Its digits come from the Schubfach way of scaling the rounding
// interval by a 126-bit power of ten, exact for every double.

#include <cstddef>

namespace quillon::api {

// The longest text: "-2.2250738585072014e-308".
inline constexpr std::size_t kShortestDoubleChars = 24;

// Writes `value` at `out`, which has room for kShortestDoubleChars
// characters, and returns the end of the text.
char* WriteShortestDouble(char* out, double value);

} // namespace quillon::api
