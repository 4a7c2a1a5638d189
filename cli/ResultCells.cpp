#include "cli/ResultCells.h"

#include "cli/CsvFormat.h"

#include <stdexcept>
#include <string>

namespace quillon::host {

ResultCells::ResultCells(const std::vector<quillon::OutputColumn>& columns, int significantDigits)
    : significantDigits_(significantDigits) {
    if (significantDigits < 0 || significantDigits > kMostSignificantDigits)
        throw std::invalid_argument("significant digits must be from 0 to " +
                                    std::to_string(kMostSignificantDigits));
    std::size_t numbers = 0;
    for (const quillon::OutputColumn& column : columns) {
        if (column.kind == quillon::ColumnKind::Status)
            continue;
        names_.push_back(column.name);
        const bool category = column.kind == quillon::ColumnKind::Category;
        cells_.push_back({category, category ? 0 : numbers++});
    }
    // Room for every number cell and the comma before it.
    numberRoom_ = numbers * (kCsvNumberChars + 1);
}

void ResultCells::Append(std::string& out, const std::vector<std::span<const double>>& numbers,
                         const std::vector<std::string>& categories, std::size_t row) const {
    // The numbers are written straight into `out`, grown once for them all;
    // a category text, of any length, is appended between.
    std::size_t end = out.size();
    out.resize(end + numberRoom_);
    for (std::size_t c = 0; c < cells_.size(); ++c) {
        if (c > 0)
            out[end++] = ',';
        if (cells_[c].category) {
            out.resize(end);
            AppendCsvText(out, categories[row]);
            end = out.size();
            out.resize(end + numberRoom_);
        } else {
            char* at = out.data() + end;
            end += static_cast<std::size_t>(
                WriteCsvNumber(at, numbers[cells_[c].number][row], significantDigits_) - at);
        }
    }
    out.resize(end);
}

} // namespace quillon::host
