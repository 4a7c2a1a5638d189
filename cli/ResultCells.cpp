#include "cli/ResultCells.h"

#include "cli/CsvFormat.h"

namespace quillon::host {

ResultCells::ResultCells(const std::vector<quillon::OutputColumn>& columns, int significantDigits)
    : significantDigits_(significantDigits) {
    std::size_t numbers = 0;
    for (const quillon::OutputColumn& column : columns) {
        if (column.kind == quillon::ColumnKind::Status)
            continue;
        names_.push_back(column.name);
        const bool category = column.kind == quillon::ColumnKind::Category;
        cells_.push_back({category, category ? 0 : numbers++});
    }
}

void ResultCells::Append(std::string& out, const std::vector<std::span<const double>>& numbers,
                         const std::vector<std::string>& categories, std::size_t row) const {
    for (std::size_t c = 0; c < cells_.size(); ++c) {
        if (c > 0)
            out += ',';
        if (cells_[c].category)
            AppendCsvText(out, categories[row]);
        else
            AppendCsvNumber(out, numbers[cells_[c].number][row], significantDigits_);
    }
}

} // namespace quillon::host
