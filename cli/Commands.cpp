#include "cli/Commands.h"

#include "cli/FieldsDescription.h"
#include "cli/HostError.h"
#include "cli/QuickExit.h"
#include "cli/ScoreCommand.h"
#include "cli/VersionReport.h"
#include "quillon/quillon.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <optional>

namespace quillon::host {

namespace {

// A full disk or a closed pipe must not pass for a printed answer.
void FlushStandardOutput() {
    std::cout.flush();
    if (!std::cout)
        throw HostError(ExitCode::InputOutput,
                        std::string("standard output: cannot write: ") + std::strerror(errno));
}

void PrintModelInformation(const CommandLine& line, const quillon::Model& model) {
    if (line.command == Command::Check)
        std::cout << model.Summary() << '\n';
    else if (line.fields)
        std::cout << (line.json ? FieldsJson(model) : FieldsText(model));
    else
        std::cout << model.Describe();
    FlushStandardOutput();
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
    // Made first, so that the trace shows the document being read.
    std::optional<quillon::TraceFile> trace;
    if (!line.trace.empty())
        trace.emplace(line.trace);
    quillon::LoadOptions options;
    options.plugin = line.plugin;
    const quillon::Model model = quillon::Model::FromFile(line.model, options);
    ExitCode code = ExitCode::Done;
    if (line.command == Command::Score)
        code = RunScore(line, model);
    else
        PrintModelInformation(line, model);
    if (trace)
        trace->Flush();
    // Everything is written: the model's teardown would only delay the exit.
    FlushStandardOutput();
    if (MayLeaveWithoutTeardown())
        LeaveWithoutTeardown(code);
    return code;
}

ExitCode ReportFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HostError& error) {
        std::cerr << error.what() << '\n';
        return error.Code();
    } catch (const quillon::Error& error) {
        if (error.GetKind() == quillon::Error::Kind::DocumentRefused) {
            std::cerr << "error " << error.Code() << ": " << error.what() << '\n';
            return ExitCode::DocumentRefused;
        }
        std::cerr << error.what() << '\n';
        return ExitCode::InputOutput;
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
