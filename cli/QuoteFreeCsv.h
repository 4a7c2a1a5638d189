#pragma once
// The fast path of CSV reading: a block without a quote character needs no
// RFC 4180 state machine. Rows end at each line feed (a carriage return
// just before it is dropped) and fields at each delimiter, both found with
// memchr, and each field goes to the sink as a view into the block. The
// records are the ones CsvReader's full parser gives for the same block.

#include "cli/CsvReader.h"

#include <cstddef>
#include <string_view>

namespace quillon::host {

// True when SplitQuoteFree reads block as the full parser does: no quote
// character, every carriage return followed by a line feed, and a
// delimiter that is none of those.
bool IsQuoteFree(std::string_view block, char delimiter);

// Reads every row of a quote-free block whose first byte is on physical
// line firstLine: blank lines are skipped, fields past expectedFields (when
// not 0) are not handed over, and a row of another width throws the full
// parser's CsvSyntaxError once its fields are read.
void SplitQuoteFree(std::string_view block, long firstLine, std::size_t expectedFields,
                    char delimiter, CsvRowSink& sink);

} // namespace quillon::host
