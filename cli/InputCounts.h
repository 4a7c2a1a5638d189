#pragma once
// What one scoring thread saw in its rows, for the summary after the run:
// rows read and scored, rows per non-zero status, and per column a field reads
// the absent and invalid cells with the first line of each. Threads keep
// their own counts; Merge adds them up (chunks finish out of order, so the
// first line is the smallest one seen).

#include <map>
#include <string>
#include <vector>

namespace quillon::host {

struct CellCount {
    long count = 0;
    long firstLine = 0;    // 0: none seen
    std::string firstText; // the first invalid cell's text (unused for absent cells)

    void Add(long line, const std::string& text = {});
    // `n` cells, the first of them on `line`.
    void AddMany(long n, long line, const std::string& text = {});
    void Merge(const CellCount& other);
};

struct InputCounts {
    long rowsRead = 0;
    long rowsScored = 0;
    std::map<long, long> rowsByStatus; // non-zero statuses only
    std::vector<CellCount> absent;     // per field column
    std::vector<CellCount> invalid;    // per field column

    explicit InputCounts(std::size_t fields = 0) : absent(fields), invalid(fields) {}
    void Merge(const InputCounts& other);
};

} // namespace quillon::host
