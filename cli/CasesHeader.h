#pragma once
// The column names of the cases: read from the header row (or given on the
// command line for headerless input), and checked before any row is scored.

#include "cli/ChunkSource.h"

#include <optional>
#include <string>
#include <vector>

namespace quillon::host {

// Throws HostError (input/output) for an empty input, a malformed or empty
// header row.
std::vector<std::string> ReadHeader(ChunkSource& source, char delimiter);

// A header read as one column that holds another usual delimiter (";" or a
// tab, or a comma when another delimiter was asked for) was probably split
// with the wrong one: the hint to print, or nothing.
std::optional<std::string> WrongDelimiterHint(const std::vector<std::string>& header,
                                              char delimiter, const std::string& file);

} // namespace quillon::host
