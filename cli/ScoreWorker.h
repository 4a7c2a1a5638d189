#pragma once
// One scoring thread's scorer: turns a chunk of CSV rows into output rows
// through the library. The chunk's cells become one Batch of text columns
// (views into the chunk; a quoted cell's unquoted text is kept beside it),
// scored at once, and each row of the Results is written as CSV.

#include "cli/CsvFormat.h"
#include "cli/CsvReader.h"
#include "cli/InputCounts.h"
#include "cli/ResultCells.h"
#include "cli/ScoringPipeline.h"
#include "quillon/quillon.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::host {

struct CaseInput {
    std::string file;                     // the cases' name, for messages
    std::vector<std::string> header;      // the CSV's column names
    std::vector<std::string> absentTexts; // cell texts that mean an absent value
    bool withInput = false;               // echo the input cells first
    std::vector<std::size_t> keptColumns; // or these columns, in this order
    char delimiter = ',';                 // between input cells
    std::string_view lineEnd = kLfLineEnd;
    bool strict = false; // a cell that is not a valid value stops the run
};

class ScoreWorker : public ChunkWorker, private CsvRowSink {
public:
    ScoreWorker(const quillon::Model& model, const quillon::ScoreOptions& options,
                const CaseInput& input, const ResultCells& cells);

    long Process(const InputChunk& chunk, std::string& output) override;

    // Counts per field column; FieldNames() names them.
    const InputCounts& Counts() const { return counts_; }
    const std::vector<std::string>& FieldNames() const { return fieldNames_; }

private:
    void OnField(std::size_t column, std::string_view text) override;
    void OnRowEnd(long line) override;
    void Clear();
    // Drops the cells of a row the reader refused halfway.
    void KeepWholeRows();
    // A view of `text` that outlives the reader's callback.
    std::string_view Stable(std::string_view text) {
        const char* begin = chunkText_.data();
        if (text.data() >= begin && text.data() + text.size() <= begin + chunkText_.size())
            return text;
        return CopyUnquoted(text);
    }
    std::string_view CopyUnquoted(std::string_view text);
    // 1 for a text of --na; empty texts are the library's absent already.
    std::uint8_t AbsentMark(std::string_view text) const {
        return text.size() <= longestAbsentText_ && !text.empty() && IsAbsentText(text) ? 1 : 0;
    }
    bool IsAbsentText(std::string_view text) const;
    // The field column's cells that are texts of --na.
    void MarkAbsentTexts(std::size_t field);
    void Score();
    void RefuseFirstInvalidCell() const;
    void Count();
    void AppendRow(std::string& out, std::size_t row) const;

    const CaseInput& input_;
    const ResultCells& cells_;
    const quillon::Model& model_;
    const quillon::ScoreOptions options_;
    // Made at the first chunk: a scorer beyond the first translates the
    // document again, which a worker that gets no chunk never needs.
    std::optional<quillon::Scorer> scorer_;
    quillon::Results results_;
    CsvReader reader_;
    std::string_view chunkText_;
    std::string unquoted_; // reserved to the chunk's size at its first copy: views stay valid
    // Per CSV column: its cells of this chunk, when anything reads them.
    std::vector<std::vector<std::string_view>> columnCells_;
    // Looked up once per cell, so in one small record per CSV column.
    struct ColumnUse {
        bool stored = false;
        int field = -1; // its field column; -1: no field reads it
    };
    std::vector<ColumnUse> columns_;
    // Per field column (the columns a model field reads, in CSV order).
    std::vector<std::size_t> fieldColumns_; // their CSV columns
    std::vector<std::string> fieldNames_;
    std::vector<std::vector<std::uint8_t>> absent_; // empty without --na texts
    std::size_t longestAbsentText_ = 0; // a longer cell is never an absent text
    std::vector<long> lines_;           // per row: the line it starts on
    std::vector<std::span<const double>> numbers_; // the Results' number columns
    InputCounts counts_;
};

} // namespace quillon::host
