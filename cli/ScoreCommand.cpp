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
#include "api/ResultColumnRules.h"
#include "cli/ResultWriter.h"
#include "cli/RunSummary.h"
#include "cli/ScoreWorker.h"
#include "cli/ScoringPipeline.h"
#include "model/RegressionModel.h"
#include "regression_plugin/RegressionTableModel.h"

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

void ApplyScoreSettings(ScoreModel& model, const CommandLine& line) {
    if (line.missingPolicy)
        model.SetMissingValuePolicy(static_cast<ScoreModel::MVPolicy>(*line.missingPolicy));
    if (line.predictionOnly)
        model.SetPredictionOnly(true);
    // Each plug-in's models share one class with an inline setter.
    if (line.noValidation && model.GetModelType() == ScoreModel::MT_REGTABLE)
        static_cast<MCQuillon_931::RegressionTableModel&>(model).SetScoreCaseValidationCheck(false);
    else if (line.noValidation)
        static_cast<MCQuillon_931::RegressionModel&>(model).SetScoreCaseValidationCheck(false);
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
void ReportFieldsWithoutColumn(const CommandLine& line, const ScoreModel& model,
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

std::string HeaderLine(const CaseInput& input, const ResultWriter& writer) {
    std::string text;
    auto append = [&text](const std::string& name) {
        AppendCsvText(text, name);
        text += ',';
    };
    if (input.withInput)
        std::for_each(input.header.begin(), input.header.end(), append);
    for (std::size_t column : input.keptColumns)
        append(input.header[column]);
    for (const std::string& column : writer.GetColumns())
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

std::unique_ptr<ResultWriter> WriterFor(const CommandLine& line, const ScoreModel& model) {
    std::unique_ptr<ResultWriter> writer = MakeResultWriter(model);
    if (line.precision)
        writer->SetPrecision(*line.precision);
    if (!line.predictionOnly) {
        api::UncertaintyColumns uncertainty = api::UncertaintyOf(model);
        if (!uncertainty.whyNoInterval.empty())
            Warn(line, line.model + ": " + uncertainty.whyNoInterval);
    }
    return writer;
}

void PrintSummary(const CommandLine& line, const std::vector<std::unique_ptr<ScoreWorker>>& workers,
                  const ScoreModel& model) {
    if (line.quiet)
        return;
    InputCounts counts;
    for (const std::unique_ptr<ScoreWorker>& worker : workers)
        counts.Merge(worker->Counts());
    const BaseCaseRecord& record = workers.front()->Record();
    std::vector<std::string> slotNames;
    for (int slot = 0; slot < record.GetNumSlots(); ++slot)
        slotNames.push_back(record.GetName(slot));
    std::vector<std::string> inputFields;
    for (const ModelField& field : InputFieldsOf(model))
        inputFields.push_back(field.var->GetName());
    for (const std::string& text : RunSummaryLines(counts, slotNames, inputFields))
        std::cerr << "quillon: " << text << '\n';
}

std::unique_ptr<ProgressLine> ProgressFor(const CommandLine& line) {
    return line.progress ? std::make_unique<ProgressLine>(*line.progress)
                         : std::make_unique<ProgressLine>();
}

void ScoreCases(const CommandLine& line, std::vector<std::unique_ptr<ScoreModel>>& models,
                const ResultWriter& writer, CasesInput& cases) {
    const ScoreModel& model = *models.front();
    ChunkSource source(cases.Descriptor(), cases.Name(), ChunkBytesFor(models.size()), kMaxRowBytes,
                       cases.TakeAlreadyRead());
    std::vector<std::string> header = HeaderOf(line, source);
    CheckColumnsAreDistinct(header, model, cases.Name());
    ReportFieldsWithoutColumn(line, model, header, cases.Name());
    CaseInput input = CaseInputFor(line, std::move(header), cases.Name());

    // With --strict a refused cell must leave even a device untouched.
    OutputFile output(line.output, line.strict);
    output.Write(HeaderLine(input, writer));
    std::vector<std::unique_ptr<ScoreWorker>> workers;
    std::vector<ChunkWorker*> pipelineWorkers;
    for (std::unique_ptr<ScoreModel>& each : models) {
        workers.push_back(std::make_unique<ScoreWorker>(std::move(each), input, writer));
        pipelineWorkers.push_back(workers.back().get());
    }
    {
        std::unique_ptr<ProgressLine> progress = ProgressFor(line);
        ScoringPipeline(source, output, *progress).Run(pipelineWorkers);
    }
    cases.Finish();
    output.Commit();
    PrintSummary(line, workers, workers.front()->Model());
}

} // namespace

ExitCode RunScore(const CommandLine& line, ModelDocument& document, ScoreTranslator& translator) {
    // Refused before anything is read: replacing the input would destroy it.
    RefuseOutputOntoInput(line.output, line.cases);
    // One model object per thread: a model scores one case at a time.
    std::vector<std::unique_ptr<ScoreModel>> models;
    for (int i = 0; i < line.threads; ++i) {
        models.push_back(document.Translate(translator));
        ApplyScoreSettings(*models.back(), line);
    }
    std::unique_ptr<ResultWriter> writer = WriterFor(line, *models.front());
    CasesInput cases(line.cases);
    try {
        ScoreCases(line, models, *writer, cases);
    } catch (...) {
        // A cut-off gzip stream reads as a short input first: its own fault
        // is the one to report.
        cases.ThrowIfDamaged();
        throw;
    }
    return ExitCode::Done;
}

} // namespace quillon::host
