#include "cli/Commands.h"

#include "cli/ChunkSource.h"
#include "cli/CsvFormat.h"
#include "cli/CsvReader.h"
#include "cli/HostError.h"
#include "cli/ModelDocument.h"
#include "cli/OutputFile.h"
#include "cli/PluginLibrary.h"
#include "cli/ProgressLine.h"
#include "cli/ResultWriter.h"
#include "cli/SafeXmlParser.h"
#include "cli/ScoreWorker.h"
#include "cli/ScoringPipeline.h"
#include "cli/TraceSession.h"
#include "core_interface/xml/PluginChoice.h"
#include "model/RegressionModel.h"
#include "regression_plugin/RegressionTableModel.h"
#include "plugin/GeneralRegressionTranslator.h"
#include "plugin/GiveMyTranslator.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <unistd.h>

namespace quillon::host {

namespace {

// Bounds of one chunk of input: all chunks in flight together stay near
// 4 MiB of input, whatever the thread count.
constexpr std::size_t kChunkBudgetBytes = 4u << 20;
constexpr std::size_t kMinChunkBytes = 32u << 10;
constexpr std::size_t kMaxChunkBytes = 256u << 10;
// A row longer than this is refused rather than buffered.
constexpr std::size_t kMaxRowBytes = 16u << 20;

std::unique_ptr<ScoreTranslator> GiveTranslator(const PluginLibrary& plugin) {
    auto entry = reinterpret_cast<GiveMyTranslatorFunction>(plugin.Entry("GiveMyTranslator"));
    // The upcast is resolved here from the class declaration alone.
    std::unique_ptr<ScoreTranslator> translator(entry());
    if (!translator)
        throw HostError(ExitCode::InputOutput,
                        plugin.Path() + ": GiveMyTranslator gave no translator");
    return translator;
}

const char* ModelClassName(ScoreModel::ModelType type) {
    switch (type) {
    case ScoreModel::MT_MLR:
        return "MLRModel";
    case ScoreModel::MT_CLR:
        return "CLRModel";
    case ScoreModel::MT_LR:
        return "LRModel";
    case ScoreModel::MT_BLR:
        return "BLRModel";
    case ScoreModel::MT_GLR:
        return "GLRModel";
    case ScoreModel::MT_GZLR:
        return "GZLRModel";
    case ScoreModel::MT_ORDINAL:
        return "ordinal model";
    case ScoreModel::MT_COXREG:
    case ScoreModel::MT_CSCOXREG:
        return "CoxRegModel";
    case ScoreModel::MT_REGTABLE:
        return "RegressionTableModel";
    default:
        return "model";
    }
}

std::string Summary(const std::string& path, const ScoreModel& model,
                    const PluginLibrary& plugin) {
    std::unique_ptr<ScoreDictionary> inputs(model.GetVarsOfRole(ScoreModel::ROLE_PREDICTOR));
    const ScoreDictVar* target = model.GetTargetVar();
    return path + ": " + ModelClassName(model.GetModelType()) + " (model type " +
           std::to_string(model.GetModelType()) + "), target " +
           (target != nullptr ? target->GetName() : "none") + ", " +
           std::to_string(inputs ? inputs->GetNumVars() : 0) + " input fields, read by " +
           std::filesystem::path(plugin.Path()).filename().string();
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

// Standard input, or the named file; closed with the object.
class CasesInput {
public:
    explicit CasesInput(const std::string& path) : name_(path == "-" ? "standard input" : path) {
        if (path == "-")
            return;
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            throw HostError(ExitCode::InputOutput, path + ": cannot open: " + std::strerror(errno));
    }
    ~CasesInput() {
        if (fd_ > 0)
            ::close(fd_);
    }
    CasesInput(const CasesInput&) = delete;
    CasesInput& operator=(const CasesInput&) = delete;

    int Descriptor() const { return fd_; }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    int fd_ = STDIN_FILENO;
};

class HeaderCollector : public CsvRowSink {
public:
    void OnField(std::size_t, std::string_view text) override { names.emplace_back(text); }
    void OnRowEnd(long) override {}
    std::vector<std::string> names;
};

std::vector<std::string> ReadHeader(ChunkSource& source) {
    InputChunk first;
    if (!source.NextHeader(first))
        throw HostError(ExitCode::InputOutput,
                        source.Name() + ": no header row (the input is empty)");
    HeaderCollector collector;
    CsvReader reader;
    try {
        reader.Parse(first.text, first.firstLine, collector);
    } catch (const CsvSyntaxError& error) {
        throw HostError(ExitCode::InputOutput,
                        source.Name() + ": line " + std::to_string(error.Line()) + ", column " +
                            std::to_string(error.Column()) + ": " + error.what());
    }
    if (collector.names.empty())
        throw HostError(ExitCode::InputOutput, source.Name() + ": line " +
                                                   std::to_string(first.firstLine) +
                                                   ": the header row is empty");
    return collector.names;
}

// Two columns for one field would make the field's value depend on which
// one wins: refused, naming both.
void CheckColumnsAreDistinct(const std::vector<std::string>& header, const ScoreModel& model,
                             const std::string& file) {
    const ScoreDictionary* dictionary = model.GetDictionary();
    std::map<std::string, std::size_t> seen;
    for (std::size_t column = 0; column < header.size(); ++column) {
        if (dictionary == nullptr || dictionary->GetVar(header[column]) == nullptr)
            continue;
        auto [at, fresh] = seen.emplace(header[column], column);
        if (!fresh)
            throw HostError(ExitCode::InputOutput, file + ": line 1, column " +
                                                       std::to_string(column + 1) + ": the field " +
                                                       header[column] + " already has column " +
                                                       std::to_string(at->second + 1));
    }
}

std::string HeaderLine(const CaseInput& input, const ResultWriter& writer) {
    std::string line;
    if (input.withInput)
        for (const std::string& name : input.header) {
            AppendCsvText(line, name);
            line += ',';
        }
    for (const std::string& column : writer.GetColumns()) {
        AppendCsvText(line, column);
        line += ',';
    }
    line += "status";
    line += kCsvLineEnd;
    return line;
}

std::size_t ChunkBytesFor(std::size_t threads) {
    return std::clamp(kChunkBudgetBytes / (2 * threads + 2), kMinChunkBytes, kMaxChunkBytes);
}

ExitCode Score(const CommandLine& line, ModelDocument& document, ScoreTranslator& translator) {
    // One model object per thread: a model scores one case at a time.
    std::vector<std::unique_ptr<ScoreModel>> models;
    for (int i = 0; i < line.threads; ++i) {
        models.push_back(document.Translate(translator));
        ApplyScoreSettings(*models.back(), line);
    }
    std::unique_ptr<ResultWriter> writer = MakeResultWriter(*models.front());

    CasesInput cases(line.cases);
    ChunkSource source(cases.Descriptor(), cases.Name(), ChunkBytesFor(models.size()),
                       kMaxRowBytes);
    CaseInput input;
    input.header = ReadHeader(source);
    input.absentTexts = line.absentTexts;
    input.withInput = line.withInput;
    CheckColumnsAreDistinct(input.header, *models.front(), cases.Name());

    OutputFile output(line.output);
    output.Write(HeaderLine(input, *writer));
    std::vector<std::unique_ptr<ScoreWorker>> workers;
    std::vector<ChunkWorker*> pipelineWorkers;
    for (std::unique_ptr<ScoreModel>& model : models) {
        workers.push_back(std::make_unique<ScoreWorker>(std::move(model), input, *writer));
        pipelineWorkers.push_back(workers.back().get());
    }
    ProgressLine progress;
    ScoringPipeline(source, output, progress).Run(pipelineWorkers);
    output.Commit();
    return ExitCode::Done;
}

} // namespace

ExitCode RunCommand(const CommandLine& line) {
    if (line.command == Command::Help)
        return ExitCode::Done;
    // Destroyed in reverse order: models before the translator, the
    // translator before its library is unloaded, Xerces last.
    XercesSession xerces;
    TraceSession trace(line.trace);
    ModelDocument document(line.model);
    PluginLibrary plugin(line.plugin, PluginChoice::PluginFileFor(document.Dom()));
    std::unique_ptr<ScoreTranslator> translator = GiveTranslator(plugin);
    if (line.command == Command::Score)
        return Score(line, document, *translator);
    std::unique_ptr<ScoreModel> model = document.Translate(*translator);
    if (line.command == Command::Check)
        std::cout << Summary(line.model, *model, plugin) << '\n';
    else
        model->Display(std::cout);
    std::cout.flush();
    return ExitCode::Done;
}

ExitCode ReportFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HostError& error) {
        std::cerr << error.what() << '\n';
        return error.Code();
    } catch (const XmlDocumentError& error) {
        std::cerr << "error " << kUnreadableXmlCode << ": " << error.what() << '\n';
        return ExitCode::DocumentRefused;
    } catch (const std::bad_alloc&) {
        std::cerr << "quillon: out of memory\n";
        return ExitCode::InputOutput;
    } catch (const std::exception& error) {
        std::cerr << "quillon: " << error.what() << '\n';
        return ExitCode::InputOutput;
    } catch (...) {
        std::cerr << "quillon: an unknown fault stopped the run\n";
        return ExitCode::InputOutput;
    }
}

} // namespace quillon::host
