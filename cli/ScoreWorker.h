#pragma once
// One scoring thread's own model object, case record and result: turns a
// chunk of CSV rows into output rows. The case record is built once and its
// values are overwritten in place for every row; columns are bound to
// record slots once, from the header.

#include "cli/CsvFormat.h"
#include "cli/CsvReader.h"
#include "cli/InputCounts.h"
#include "cli/ResultWriter.h"
#include "cli/ScoringPipeline.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/models/ScoreModel.h"

#include <memory>
#include <optional>
#include <string>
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
    ScoreWorker(std::unique_ptr<ScoreModel> model, const CaseInput& input,
                const ResultWriter& writer);
    ~ScoreWorker() override;
    ScoreWorker(const ScoreWorker&) = delete;
    ScoreWorker& operator=(const ScoreWorker&) = delete;

    long Process(const InputChunk& chunk, std::string& output) override;

    // Counts per record slot, whose names the record gives.
    const InputCounts& Counts() const { return counts_; }
    const BaseCaseRecord& Record() const { return record_; }
    const ScoreModel& Model() const { return *model_; }

private:
    struct BadCell {
        std::size_t column;
        int slot;
        std::string text;
    };

    void OnField(std::size_t column, std::string_view text) override;
    void OnRowEnd(long line) override;
    bool IsAbsentText(std::string_view text) const;
    void SetCell(std::size_t column, int slot, std::string_view text);
    // Counts the cell as absent or invalid when its field says so.
    void NoteDeclaredValue(std::size_t column, int slot, std::string_view text);
    void NoteInvalid(std::size_t column, int slot, std::string_view text);
    void CountRowCells(long line);
    void AppendKeptCells();
    void AppendStatus(long code);
    [[noreturn]] void RefuseCell(const BadCell& cell, long line) const;

    std::unique_ptr<ScoreModel> model_;
    BaseCaseRecord record_;
    const CaseInput& input_;
    const ResultWriter& writer_;
    // Looked up once per cell, so each in one small record.
    struct ColumnUse {
        int slot = -1; // -1: a column no field reads
        int kept = -1; // position among the kept cells; -1: not kept
    };
    struct SlotField {
        const ScoreDictVar* field = nullptr;
        bool numeric = false;         // a fast number path
        bool numberNeedsTest = false; // declared values or intervals a number could hit
    };
    std::vector<ColumnUse> columns_;
    std::vector<SlotField> slots_;
    std::string emptyResultCells_;
    std::size_t longestAbsentText_ = 0; // a longer cell is never an absent text
    CsvReader reader_;
    ScoreResult* result_ = nullptr; // reused from case to case; owned
    std::string cellText_;          // reused, so that a cell costs no allocation
    std::vector<std::string> keptCells_;
    std::string* output_ = nullptr;
    long rows_ = 0;
    InputCounts counts_;
    std::vector<int> absentInRow_;     // slots, counted at the row's end (its line known)
    std::vector<BadCell> invalidInRow_;
};

} // namespace quillon::host
