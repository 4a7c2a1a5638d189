#include "cli/InputCounts.h"

namespace quillon::host {

void CellCount::Add(long line, const std::string& text) {
    ++count;
    if (firstLine == 0 || line < firstLine) {
        firstLine = line;
        firstText = text;
    }
}

void CellCount::AddMany(long n, long line, const std::string& text) {
    count += n - 1;
    Add(line, text);
}

void CellCount::Merge(const CellCount& other) {
    if (other.count == 0)
        return;
    count += other.count;
    if (firstLine == 0 || other.firstLine < firstLine) {
        firstLine = other.firstLine;
        firstText = other.firstText;
    }
}

void InputCounts::Merge(const InputCounts& other) {
    rowsRead += other.rowsRead;
    rowsScored += other.rowsScored;
    for (const auto& [status, rows] : other.rowsByStatus)
        rowsByStatus[status] += rows;
    if (absent.size() < other.absent.size()) {
        absent.resize(other.absent.size());
        invalid.resize(other.invalid.size());
    }
    for (std::size_t slot = 0; slot < other.absent.size(); ++slot) {
        absent[slot].Merge(other.absent[slot]);
        invalid[slot].Merge(other.invalid[slot]);
    }
}

} // namespace quillon::host
