#include "cli/RunSummary.h"

#include "quillon/quillon.hpp"

#include <algorithm>

namespace quillon::host {

namespace {

std::string Rows(long n) {
    return std::to_string(n) + (n == 1 ? " row" : " rows");
}

std::string CellCountText(const CellCount& cells, const char* what, bool withText) {
    std::string text = std::to_string(cells.count) + " " + what + " (first on line " +
                       std::to_string(cells.firstLine);
    if (withText)
        text += ": '" + cells.firstText + "'";
    return text + ")";
}

} // namespace

std::vector<std::string> RunSummaryLines(const InputCounts& counts,
                                         const std::vector<std::string>& fieldColumns,
                                         const std::vector<std::string>& inputFields) {
    std::vector<std::string> lines;
    lines.push_back(Rows(counts.rowsRead) + " read, " + std::to_string(counts.rowsScored) +
                    " scored");
    for (const auto& [status, rows] : counts.rowsByStatus)
        lines.push_back(Rows(rows) + " with status " + std::to_string(status) + ": " +
                        quillon::StatusMeaning(status));
    for (const std::string& field : inputFields) {
        auto at = std::find(fieldColumns.begin(), fieldColumns.end(), field);
        if (at == fieldColumns.end())
            continue;
        auto slot = static_cast<std::size_t>(at - fieldColumns.begin());
        if (slot >= counts.absent.size())
            continue;
        std::vector<std::string> parts;
        if (counts.absent[slot].count > 0)
            parts.push_back(CellCountText(counts.absent[slot], "absent", false));
        if (counts.invalid[slot].count > 0)
            parts.push_back(CellCountText(counts.invalid[slot], "invalid", true));
        if (parts.empty())
            continue;
        std::string line = "field '" + field + "': " + parts.front();
        if (parts.size() > 1)
            line += ", " + parts.back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace quillon::host
