#pragma once
// The command line of `quillon` (check, describe, score, --version), read
// with CLI11.

#include <optional>
#include <string>
#include <vector>

namespace quillon::host {

enum class Command { Help, Version, Check, Describe, Score };

struct CommandLine {
    Command command = Command::Help;
    std::string model;
    std::string plugin;
    std::string trace;
    // describe only
    bool fields = false; // what the model needs and gives, not the display dump
    bool json = false;   // the fields as JSON
    // score only
    std::string cases = "-";
    std::string output;
    bool withInput = false;
    std::vector<std::string> keep; // input columns carried before the results
    bool predictionOnly = false;
    bool noValidation = false;
    std::optional<int> missingPolicy; // absent: the model keeps its own
    int threads = 1;                  // resolved: 0 on the command line means one per core
    std::vector<std::string> absentTexts = {"NA"};
    char delimiter = ',';
    bool noHeader = false;
    std::vector<std::string> columns; // the column names of headerless input
    std::optional<int> precision;     // significant digits; absent: shortest exact form
    bool crlf = false;
    bool strict = false;
    bool quiet = false;
    std::optional<bool> progress; // absent: on when stderr is a terminal
};

// Reads argv. --help prints the help and gives Command::Help; anything
// wrong throws HostError with ExitCode::Usage.
CommandLine ParseCommandLine(int argc, const char* const* argv);

} // namespace quillon::host
