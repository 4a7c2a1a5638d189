#include "cli/ScoreWorker.h"

#include "cli/CsvFormat.h"
#include "cli/HostError.h"

#include <algorithm>
#include <charconv>

namespace quillon::host {

namespace {

// A plain decimal number (what nearly every cell of a numeric column holds)
// is read here; anything else (blanks, INF, NaN, a sign +, a bad cell) goes
// through the core's own conversion.
bool ReadPlainNumber(std::string_view text, double& x) {
    char last = text.back();
    if (!((last >= '0' && last <= '9') || last == '.') || text.front() == '+' ||
        text.front() == ' ')
        return false;
    std::from_chars_result end = std::from_chars(text.data(), text.data() + text.size(), x);
    return end.ec == std::errc() && end.ptr == text.data() + text.size();
}

ScoreDictionary& DictionaryOf(const ScoreModel& model) {
    ScoreDictionary* dictionary = model.GetDictionary();
    if (dictionary == nullptr)
        throw HostError(ExitCode::DocumentRefused,
                        "error " + std::to_string(kUnscorableModelCode) +
                            ": the model has no data dictionary to read cases with");
    return *dictionary;
}

} // namespace

ScoreWorker::ScoreWorker(std::unique_ptr<ScoreModel> model, const CaseInput& input,
                         const ResultWriter& writer)
    : model_(std::move(model)), record_(DictionaryOf(*model_)), input_(input), writer_(writer),
      emptyResultCells_(writer.GetColumns().size() - 1, ','),
      reader_(input.header.size(), input.delimiter),
      keptCells_(input.keptColumns.size()),
      counts_(static_cast<std::size_t>(record_.GetNumSlots())) {
    for (const std::string& name : input.header)
        columns_.push_back({record_.GetIndex(name), -1});
    for (std::size_t k = 0; k < input.keptColumns.size(); ++k)
        columns_[input.keptColumns[k]].kept = static_cast<int>(k);
    for (const std::string& text : input.absentTexts)
        longestAbsentText_ = std::max(longestAbsentText_, text.size());
    const ScoreDictionary& dictionary = *model_->GetDictionary();
    for (int slot = 0; slot < record_.GetNumSlots(); ++slot) {
        const ScoreDictVar* field = dictionary.GetVar(record_.GetName(slot));
        slots_.push_back({field, field != nullptr && field->GetType() == ScoreDictVar::VAR_NUMERIC,
                          field != nullptr && !field->IsPlainNumeric()});
    }
}

ScoreWorker::~ScoreWorker() {
    delete result_;
}

long ScoreWorker::Process(const InputChunk& chunk, std::string& output) {
    output_ = &output;
    rows_ = 0;
    // An unterminated chunk is one row cut off at the size limit: parsed,
    // its head would pass for a short row.
    if (chunk.unterminated)
        throw CsvSyntaxError(chunk.firstLine, 1,
                             "the row does not end within " + std::to_string(chunk.text.size()) +
                                 " bytes");
    reader_.Parse(chunk.text, chunk.firstLine, *this);
    return rows_;
}

bool ScoreWorker::IsAbsentText(std::string_view text) const {
    if (text.size() > longestAbsentText_)
        return false;
    return text.empty() || std::find(input_.absentTexts.begin(), input_.absentTexts.end(), text) !=
                               input_.absentTexts.end();
}

void ScoreWorker::SetCell(std::size_t column, int slot, std::string_view text) {
    if (IsAbsentText(text)) {
        record_.SetAbsent(slot);
        absentInRow_.push_back(slot);
        return;
    }
    const SlotField& use = slots_[static_cast<std::size_t>(slot)];
    double x = 0;
    if (use.numeric && ReadPlainNumber(text, x)) {
        record_.SetNumber(slot, x);
        // A finite number needs no test unless the field declares values or
        // intervals that it could hit.
        if (use.numberNeedsTest)
            NoteDeclaredValue(column, slot, text);
        return;
    }
    // A cell that does not convert stays in the record as text, which the
    // field refuses as invalid: scoring decides what follows.
    cellText_.assign(text);
    if (!record_.SetText(slot, cellText_)) {
        NoteInvalid(column, slot, text);
        return;
    }
    if (use.field != nullptr)
        NoteDeclaredValue(column, slot, text);
}

void ScoreWorker::NoteDeclaredValue(std::size_t column, int slot, std::string_view text) {
    const ScoreDictVar& field = *slots_[static_cast<std::size_t>(slot)].field;
    const ScoreValue* value = record_.GetValues()[static_cast<std::size_t>(slot)];
    if (field.IsMissingValue(value))
        absentInRow_.push_back(slot);
    else if (!field.IsValidValue(value))
        NoteInvalid(column, slot, text);
}

void ScoreWorker::NoteInvalid(std::size_t column, int slot, std::string_view text) {
    invalidInRow_.push_back({column, slot, std::string(text)});
}

void ScoreWorker::OnField(std::size_t column, std::string_view text) {
    if (input_.withInput) {
        if (column > 0)
            *output_ += ',';
        AppendCsvText(*output_, text);
    }
    const ColumnUse use = columns_[column];
    if (use.kept >= 0)
        keptCells_[static_cast<std::size_t>(use.kept)].assign(text);
    if (use.slot >= 0)
        SetCell(column, use.slot, text);
}

void ScoreWorker::CountRowCells(long line) {
    for (int slot : absentInRow_)
        counts_.absent[static_cast<std::size_t>(slot)].Add(line);
    for (const BadCell& cell : invalidInRow_)
        counts_.invalid[static_cast<std::size_t>(cell.slot)].Add(line, cell.text);
    absentInRow_.clear();
    invalidInRow_.clear();
}

void ScoreWorker::RefuseCell(const BadCell& cell, long line) const {
    const std::string& field = record_.GetName(cell.slot);
    throw HostError(ExitCode::InputOutput,
                    input_.file + ": line " + std::to_string(line) + ", column " +
                        std::to_string(cell.column + 1) + " (field '" + field + "'): '" +
                        cell.text + "' is not a valid value of the field (--strict)");
}

void ScoreWorker::AppendKeptCells() {
    for (const std::string& cell : keptCells_) {
        AppendCsvText(*output_, cell);
        *output_ += ',';
    }
}

void ScoreWorker::OnRowEnd(long line) {
    if (input_.strict && !invalidInRow_.empty())
        RefuseCell(invalidInRow_.front(), line);
    CountRowCells(line);
    ++counts_.rowsRead;
    if (input_.withInput)
        *output_ += ',';
    AppendKeptCells();
    MCScore::MCStatus status = model_->GetScore(&record_, result_, false);
    if (status.IsOK() && result_ != nullptr) {
        if (result_->GetScoreResultType() != writer_.GetResultType())
            throw HostError(ExitCode::DocumentRefused,
                            "error " + std::to_string(kUnscorableModelCode) +
                                ": the model gave a result of type " +
                                std::to_string(result_->GetScoreResultType()) + " where type " +
                                std::to_string(writer_.GetResultType()) + " was expected");
        writer_.AppendCells(*output_, *result_);
    } else {
        // A reused result may still hold the previous case's numbers.
        *output_ += emptyResultCells_;
    }
    long code = status.IsOK() ? 0 : status.GetErrorCode();
    if (code == 0)
        ++counts_.rowsScored;
    else
        ++counts_.rowsByStatus[code];
    AppendStatus(code);
    ++rows_;
}

void ScoreWorker::AppendStatus(long code) {
    char buffer[24];
    *output_ += ',';
    output_->append(buffer, std::to_chars(buffer, buffer + sizeof buffer, code).ptr);
    *output_ += input_.lineEnd;
}

} // namespace quillon::host
