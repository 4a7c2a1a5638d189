#include "cli/QuoteFreeCsv.h"

#include <cstring>

namespace quillon::host {

namespace {

const char* Find(const char* from, const char* end, char byte) {
    return static_cast<const char*>(std::memchr(from, byte, static_cast<std::size_t>(end - from)));
}

// The fields of one line (its line feed and carriage return removed).
void SplitRow(const char* begin, const char* end, long line, std::size_t expectedFields,
              char delimiter, CsvRowSink& sink) {
    std::size_t column = 0;
    for (const char* field = begin;; ++column) {
        const char* stop = Find(field, end, delimiter);
        const char* fieldEnd = stop == nullptr ? end : stop;
        if (expectedFields == 0 || column < expectedFields)
            sink.OnField(column, std::string_view(field, static_cast<std::size_t>(fieldEnd - field)));
        if (stop == nullptr)
            break;
        field = stop + 1;
    }
    const std::size_t fields = column + 1;
    if (expectedFields != 0 && fields != expectedFields)
        throw FieldCountError(line, fields, expectedFields);
    sink.OnRowEnd(line);
}

} // namespace

bool IsQuoteFree(std::string_view block, char delimiter) {
    if (delimiter == '"' || delimiter == '\r' || delimiter == '\n')
        return false;
    const char* begin = block.data();
    const char* end = begin + block.size();
    if (Find(begin, end, '"') != nullptr)
        return false;
    for (const char* cr = Find(begin, end, '\r'); cr != nullptr; cr = Find(cr + 1, end, '\r')) {
        if (cr + 1 == end || cr[1] != '\n')
            return false;
    }
    return true;
}

void SplitQuoteFree(std::string_view block, long firstLine, std::size_t expectedFields,
                    char delimiter, CsvRowSink& sink) {
    const char* position = block.data();
    const char* end = position + block.size();
    for (long line = firstLine; position != end; ++line) {
        const char* lineFeed = Find(position, end, '\n');
        const char* lineEnd = lineFeed == nullptr ? end : lineFeed;
        const char* rowEnd = lineEnd != position && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
        if (rowEnd != position)
            SplitRow(position, rowEnd, line, expectedFields, delimiter, sink);
        position = lineFeed == nullptr ? end : lineFeed + 1;
    }
}

} // namespace quillon::host
