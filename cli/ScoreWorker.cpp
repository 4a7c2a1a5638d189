#include "cli/ScoreWorker.h"

#include "cli/HostError.h"

#include <algorithm>
#include <charconv>

namespace quillon::host {

ScoreWorker::ScoreWorker(const quillon::Model& model, const quillon::ScoreOptions& options,
                         const CaseInput& input, const ResultCells& cells)
    : input_(input), cells_(cells), model_(model), options_(options),
      reader_(input.header.size(), input.delimiter), columnCells_(input.header.size()),
      columns_(input.header.size(), ColumnUse{input.withInput, -1}) {
    for (std::size_t column = 0; column < input.header.size(); ++column) {
        if (!model.ReadsColumn(input.header[column]))
            continue;
        columns_[column] = {true, static_cast<int>(fieldColumns_.size())};
        fieldColumns_.push_back(column);
        fieldNames_.push_back(input.header[column]);
    }
    for (std::size_t column : input.keptColumns)
        columns_[column].stored = true;
    absent_.resize(fieldColumns_.size());
    counts_ = InputCounts(fieldColumns_.size());
    for (const std::string& text : input.absentTexts)
        longestAbsentText_ = std::max(longestAbsentText_, text.size());
}

long ScoreWorker::Process(const InputChunk& chunk, std::string& output) {
    // An unterminated chunk is one row cut off at the size limit: parsed,
    // its head would pass for a short row.
    if (chunk.unterminated)
        throw CsvSyntaxError(chunk.firstLine, 1,
                             "the row does not end within " + std::to_string(chunk.text.size()) +
                                 " bytes");
    Clear();
    chunkText_ = chunk.text;
    // The rows before a malformed one are scored first: with --strict an
    // invalid cell above it is the fault to report.
    std::optional<CsvSyntaxError> syntaxError;
    try {
        reader_.Parse(chunk.text, chunk.firstLine, *this);
    } catch (const CsvSyntaxError& error) {
        syntaxError = error;
        KeepWholeRows();
    }
    Score();
    if (input_.strict)
        RefuseFirstInvalidCell();
    if (syntaxError)
        throw *syntaxError;
    Count();
    for (std::size_t row = 0; row < lines_.size(); ++row)
        AppendRow(output, row);
    return static_cast<long>(lines_.size());
}

void ScoreWorker::Clear() {
    lines_.clear();
    unquoted_.clear();
    for (std::vector<std::string_view>& cells : columnCells_)
        cells.clear();
}

void ScoreWorker::KeepWholeRows() {
    for (std::vector<std::string_view>& cells : columnCells_)
        if (cells.size() > lines_.size())
            cells.resize(lines_.size());
}

std::string_view ScoreWorker::CopyUnquoted(std::string_view text) {
    // Reserved before the chunk's first copy, only for chunks with quotes.
    if (unquoted_.empty())
        unquoted_.reserve(chunkText_.size());
    // An unquoted cell is never longer than its quoted text, so the
    // reserved buffer never moves.
    const std::size_t at = unquoted_.size();
    unquoted_.append(text);
    return std::string_view(unquoted_.data() + at, text.size());
}

bool ScoreWorker::IsAbsentText(std::string_view text) const {
    return std::find(input_.absentTexts.begin(), input_.absentTexts.end(), text) !=
           input_.absentTexts.end();
}

void ScoreWorker::OnField(std::size_t column, std::string_view text) {
    const ColumnUse use = columns_[column];
    if (!use.stored)
        return;
    columnCells_[column].push_back(Stable(text));
}

void ScoreWorker::OnRowEnd(long line) {
    lines_.push_back(line);
}

void ScoreWorker::MarkAbsentTexts(std::size_t field) {
    const std::vector<std::string_view>& cells = columnCells_[fieldColumns_[field]];
    std::vector<std::uint8_t>& marks = absent_[field];
    marks.resize(cells.size());
    for (std::size_t row = 0; row < cells.size(); ++row)
        marks[row] = AbsentMark(cells[row]);
}

void ScoreWorker::Score() {
    quillon::Batch batch(lines_.size());
    for (std::size_t f = 0; f < fieldColumns_.size(); ++f) {
        // Empty texts are absent to the library already.
        if (longestAbsentText_ > 0)
            MarkAbsentTexts(f);
        batch.AddText(fieldNames_[f], columnCells_[fieldColumns_[f]], absent_[f]);
    }
    if (!scorer_)
        scorer_.emplace(model_, options_);
    scorer_->Score(batch, results_);
    numbers_.clear();
    for (std::size_t c = 0; c < results_.NumberColumns(); ++c)
        numbers_.push_back(results_.Number(c));
}

void ScoreWorker::RefuseFirstInvalidCell() const {
    std::span<const std::int32_t> firstInvalid = results_.FirstInvalidColumn();
    auto row = std::find_if(firstInvalid.begin(), firstInvalid.end(),
                            [](std::int32_t column) { return column >= 0; });
    if (row == firstInvalid.end())
        return;
    const auto r = static_cast<std::size_t>(row - firstInvalid.begin());
    const auto field = static_cast<std::size_t>(*row);
    const std::size_t column = fieldColumns_[field];
    throw HostError(ExitCode::InputOutput,
                    input_.file + ": line " + std::to_string(lines_[r]) + ", column " +
                        std::to_string(column + 1) + " (field '" + fieldNames_[field] + "'): '" +
                        std::string(columnCells_[column][r]) +
                        "' is not a valid value of the field (--strict)");
}

void ScoreWorker::Count() {
    const long rows = static_cast<long>(lines_.size());
    counts_.rowsRead += rows;
    for (std::int64_t status : results_.Status()) {
        if (status == 0)
            ++counts_.rowsScored;
        else
            ++counts_.rowsByStatus[static_cast<long>(status)];
    }
    for (const quillon::Results::ColumnTally& tally : results_.Tallies()) {
        const std::size_t field = tally.column; // the Batch holds the field columns only
        if (tally.absent > 0)
            counts_.absent[field].AddMany(static_cast<long>(tally.absent),
                                          lines_[tally.firstAbsentRow]);
        if (tally.invalid > 0)
            counts_.invalid[field].AddMany(
                static_cast<long>(tally.invalid), lines_[tally.firstInvalidRow],
                std::string(columnCells_[fieldColumns_[field]][tally.firstInvalidRow]));
    }
}

void ScoreWorker::AppendRow(std::string& out, std::size_t row) const {
    if (input_.withInput) {
        for (std::size_t column = 0; column < columnCells_.size(); ++column) {
            if (column > 0)
                out += ',';
            AppendCsvText(out, columnCells_[column][row]);
        }
        out += ',';
    }
    for (std::size_t column : input_.keptColumns) {
        AppendCsvText(out, columnCells_[column][row]);
        out += ',';
    }
    cells_.Append(out, numbers_, results_.Categories(), row);
    char buffer[24];
    out += ',';
    out.append(buffer,
               std::to_chars(buffer, buffer + sizeof buffer, results_.Status()[row]).ptr);
    out += input_.lineEnd;
}

} // namespace quillon::host
