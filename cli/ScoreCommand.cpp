#include "cli/ScoreCommand.h"

#include "cli/CasesHeader.h"
#include "cli/CasesInput.h"
#include "cli/ChunkSource.h"
#include "cli/CsvFormat.h"
#include "cli/FieldMatcher.h"
#include "cli/HostError.h"
#include "cli/ModelFields.h"
#include "cli/OutputFile.h"
#include "cli/OutputTarget.h"
#include "cli/ProgressLine.h"
#include "cli/ResultCells.h"
#include "cli/RunSummary.h"
#include "cli/ScoreWorker.h"
#include "cli/ScoringPipeline.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace quillon::host {

namespace {

// Bounds of one chunk of input: all chunks in flight together stay near
// 4 MiB of input, whatever the thread count.
constexpr std::size_t kChunkBudgetBytes = 4u << 20;
constexpr std::size_t kMinChunkBytes = 32u << 10;
constexpr std::size_t kMaxChunkBytes = 256u << 10;
// A row longer than this is refused rather than buffered.
constexpr std::size_t kMaxRowBytes = 16u << 20;

std::size_t ChunkBytesFor(std::size_t threads) {
    return std::clamp(kChunkBudgetBytes / (2 * threads + 2), kMinChunkBytes, kMaxChunkBytes);
}

quillon::MissingPolicy PolicyOf(std::optional<int> policy) {
    if (!policy)
        return quillon::MissingPolicy::ModelDefault;
    switch (*policy) {
    case 0:
        return quillon::MissingPolicy::Substitute;
    case 1:
        return quillon::MissingPolicy::Missing;
    case 2:
        return quillon::MissingPolicy::StatusOnly;
    default:
        return quillon::MissingPolicy::Ignore;
    }
}

quillon::ScoreOptions OptionsOf(const CommandLine& line) {
    quillon::ScoreOptions options;
    options.missingPolicy = PolicyOf(line.missingPolicy);
    options.predictionOnly = line.predictionOnly;
    options.validation = !line.noValidation;
    return options;
}

void Warn(const CommandLine& line, const std::string& message) {
    if (!line.quiet)
        std::cerr << "quillon: " << message << '\n';
}

std::vector<std::string> HeaderOf(const CommandLine& line, ChunkSource& source) {
    if (line.noHeader)
        return line.columns;
    return ReadHeader(source, line.delimiter);
}

// Before anything is scored: the fields no column supplies are named, and
// with --strict they stop the run.
void ReportFieldsWithoutColumn(const CommandLine& line, const quillon::Model& model,
                               const std::vector<std::string>& header, const std::string& file) {
    std::vector<std::string> messages = FieldsWithoutColumn(InputFieldsOf(model), header);
    if (messages.empty())
        return;
    std::optional<std::string> delimiterHint = WrongDelimiterHint(header, line.delimiter, file);
    if (line.strict) {
        std::string text = file + ": " + messages.front();
        for (std::size_t i = 1; i < messages.size(); ++i)
            text += "\n" + file + ": " + messages[i];
        if (delimiterHint)
            text += "\n" + *delimiterHint;
        throw HostError(ExitCode::InputOutput, text + "\n(--strict: nothing was scored)");
    }
    if (delimiterHint)
        Warn(line, *delimiterHint);
    for (const std::string& message : messages)
        Warn(line, file + ": " + message);
}

std::string HeaderLine(const CaseInput& input, const ResultCells& cells) {
    std::string text;
    auto append = [&text](const std::string& name) {
        AppendCsvText(text, name);
        text += ',';
    };
    if (input.withInput)
        std::for_each(input.header.begin(), input.header.end(), append);
    for (std::size_t column : input.keptColumns)
        append(input.header[column]);
    for (const std::string& column : cells.Names())
        append(column);
    text += "status";
    text += input.lineEnd;
    return text;
}

CaseInput CaseInputFor(const CommandLine& line, std::vector<std::string> header,
                       const std::string& file) {
    CaseInput input;
    input.file = file;
    input.keptColumns = ColumnsNamed(line.keep, header, file);
    input.header = std::move(header);
    input.absentTexts = line.absentTexts;
    input.withInput = line.withInput;
    input.delimiter = line.delimiter;
    input.lineEnd = line.crlf ? kCrlfLineEnd : kLfLineEnd;
    input.strict = line.strict;
    return input;
}

// The interval's absence is said once, before the run.
void WarnOfMissingInterval(const CommandLine& line, const quillon::Model& model) {
    const std::string& why = model.GetUncertainty().whyNoInterval;
    if (!line.predictionOnly && !why.empty())
        Warn(line, line.model + ": " + why);
}

void PrintSummary(const CommandLine& line, const std::vector<std::unique_ptr<ScoreWorker>>& workers,
                  const quillon::Model& model) {
    if (line.quiet)
        return;
    InputCounts counts;
    for (const std::unique_ptr<ScoreWorker>& worker : workers)
        counts.Merge(worker->Counts());
    std::vector<std::string> inputFields;
    for (const quillon::Field* field : InputFieldsOf(model))
        inputFields.push_back(field->name);
    for (const std::string& text :
         RunSummaryLines(counts, workers.front()->FieldNames(), inputFields))
        std::cerr << "quillon: " << text << '\n';
}

std::unique_ptr<ProgressLine> ProgressFor(const CommandLine& line) {
    return line.progress ? std::make_unique<ProgressLine>(*line.progress)
                         : std::make_unique<ProgressLine>();
}

void CheckColumnsAreDistinct(const std::vector<std::string>& header, const quillon::Model& model,
                             const std::string& file) {
    if (std::optional<quillon::ColumnClash> clash = model.FirstClash(header))
        throw HostError(ExitCode::InputOutput,
                        file + ": line 1, column " + std::to_string(clash->second + 1) +
                            ": the field " + header[clash->second] + " already has column " +
                            std::to_string(clash->first + 1));
}

void ScoreCases(const CommandLine& line, const quillon::Model& model, CasesInput& cases) {
    ChunkSource source(cases.Descriptor(), cases.Name(), ChunkBytesFor(line.threads), kMaxRowBytes,
                       cases.TakeAlreadyRead());
    std::vector<std::string> header = HeaderOf(line, source);
    CheckColumnsAreDistinct(header, model, cases.Name());
    ReportFieldsWithoutColumn(line, model, header, cases.Name());
    CaseInput input = CaseInputFor(line, std::move(header), cases.Name());
    const ResultCells cells(model.Outputs(), line.precision.value_or(0));

    // With --strict a refused cell must leave even a device untouched.
    OutputFile output(line.output, line.strict);
    // gzip output is deflated a chunk at a time, so its bytes follow where
    // the chunks are cut: those keep their one size.
    if (!output.Deflates())
        source.SpreadOver(static_cast<std::size_t>(line.threads));
    output.Write(HeaderLine(input, cells));
    // One scorer per thread, all from the one model: the document was
    // read once.
    const quillon::ScoreOptions options = OptionsOf(line);
    std::vector<std::unique_ptr<ScoreWorker>> workers;
    std::vector<ChunkWorker*> pipelineWorkers;
    for (int i = 0; i < line.threads; ++i) {
        workers.push_back(std::make_unique<ScoreWorker>(model, options, input, cells));
        pipelineWorkers.push_back(workers.back().get());
    }
    {
        std::unique_ptr<ProgressLine> progress = ProgressFor(line);
        ScoringPipeline(source, output, *progress)
            .Run(pipelineWorkers, ChunkReadingFor(pipelineWorkers.size()));
    }
    cases.Finish();
    output.Commit();
    PrintSummary(line, workers, model);
}

} // namespace

ExitCode RunScore(const CommandLine& line, const quillon::Model& model) {
    // Refused before anything is read: replacing the input would destroy it.
    RefuseOutputOntoInput(line.output, line.cases);
    WarnOfMissingInterval(line, model);
    CasesInput cases(line.cases);
    try {
        ScoreCases(line, model, cases);
    } catch (...) {
        // A cut-off gzip stream reads as a short input first: its own fault
        // is the one to report.
        cases.ThrowIfDamaged();
        throw;
    }
    return ExitCode::Done;
}

} // namespace quillon::host
