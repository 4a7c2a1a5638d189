#pragma once
// Reads a decimal text such as "-1.0363" into a double, exactly as
// std::from_chars does (round to nearest), but without its general
// machinery for the short texts that fill most cases files.

#include <string_view>

namespace quillon::api {

// True when `text` is, as a whole, a number in from_chars' general format;
// `x` then holds its value, bit for bit what from_chars gives.
bool ReadDecimalText(std::string_view text, double& x);

} // namespace quillon::api
