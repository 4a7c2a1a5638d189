#include "cli/Commands.h"

#include "api/ModelSummary.h"
#include "cli/FieldsDescription.h"
#include "cli/HostError.h"
#include "cli/ModelDocument.h"
#include "cli/PluginLibrary.h"
#include "cli/ScoreCommand.h"
#include "cli/TraceSession.h"
#include "cli/VersionReport.h"
#include "core_interface/xml/PluginChoice.h"
#include "core_interface/xml/SafeXmlParser.h"
#include "plugin/GeneralRegressionTranslator.h"
#include "plugin/GiveMyTranslator.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>

namespace quillon::host {

namespace {

std::unique_ptr<ScoreTranslator> GiveTranslator(const PluginLibrary& plugin) {
    auto entry = reinterpret_cast<GiveMyTranslatorFunction>(plugin.Entry("GiveMyTranslator"));
    // The upcast is resolved here from the class declaration alone.
    std::unique_ptr<ScoreTranslator> translator(entry());
    if (!translator)
        throw HostError(ExitCode::InputOutput,
                        plugin.Path() + ": GiveMyTranslator gave no translator");
    return translator;
}

// A full disk or a closed pipe must not pass for a printed answer.
void FlushStandardOutput() {
    std::cout.flush();
    if (!std::cout)
        throw HostError(ExitCode::InputOutput,
                        std::string("standard output: cannot write: ") + std::strerror(errno));
}

} // namespace

ExitCode RunCommand(const CommandLine& line) {
    if (line.command == Command::Help)
        return ExitCode::Done;
    if (line.command == Command::Version) {
        std::cout << VersionReport(line.plugin);
        FlushStandardOutput();
        return ExitCode::Done;
    }
    // Destroyed in reverse order: models before the translator, the
    // translator before its library is unloaded, Xerces last.
    XercesSession xerces;
    TraceSession trace(line.trace);
    ModelDocument document(line.model);
    PluginLibrary plugin(line.plugin, PluginChoice::PluginFileFor(document.Dom()));
    std::unique_ptr<ScoreTranslator> translator = GiveTranslator(plugin);
    if (line.command == Command::Score) {
        ExitCode code = RunScore(line, document, *translator);
        trace.Close();
        return code;
    }
    std::unique_ptr<ScoreModel> model = document.Translate(*translator);
    if (line.command == Command::Check)
        std::cout << api::ModelSummary(*model, line.model, plugin.Path()) << '\n';
    else if (line.fields)
        std::cout << (line.json ? FieldsJson(*model) : FieldsText(*model));
    else
        model->Display(std::cout);
    FlushStandardOutput();
    trace.Close();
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
