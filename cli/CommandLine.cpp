#include "cli/CommandLine.h"

#include "cli/HostError.h"
#include "cli/NameSuggestion.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <thread>

namespace quillon::host {

namespace {

// The thread count is bounded so that the queue of chunks stays small.
constexpr int kMaxThreads = 64;
// More digits than a double holds would only print noise.
constexpr int kMaxPrecision = 17;

const std::vector<std::string> kCommands = {"check", "describe", "score"};

const char* const kPolicyHelp =
    "what an absent predictor value does, and an invalid one whose field treats invalid values\n"
    "as missing (default: the model's own policy, which is substitute for most models):\n"
    "  substitute  replace it by the document's replacement value (missingValueReplacement of a\n"
    "              covariate; a factor when the model allows missing factors); a value without\n"
    "              one is handled as with 'missing'\n"
    "  missing     the case gets no prediction and status 90029\n"
    "  status      the case gets status 90029 while the model goes on; a case whose status is\n"
    "              not 0 is written with empty result cells, so the output reads as with 'missing'\n"
    "  ignore      no test for absent values: the case is scored with what it holds (an absent\n"
    "              number counts as 0)";

// ScoreModel::MVPolicy values.
int PolicyNumber(const std::string& name) {
    static const std::map<std::string, int> policies = {
        {"substitute", 0}, {"missing", 1}, {"status", 2}, {"ignore", 3}};
    auto found = policies.find(name);
    if (found == policies.end())
        throw HostError(ExitCode::Usage,
                        "--missing-policy: '" + name +
                            "' is not a policy; use substitute, missing, status or ignore");
    return found->second;
}

int ThreadsFor(int requested) {
    if (requested != 0)
        return requested;
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
}

char DelimiterOf(const std::string& text) {
    if (text == "\\t" || text == "tab")
        return '\t';
    if (text.size() != 1 || text == "\"" || text == "\n" || text == "\r")
        throw HostError(ExitCode::Usage, "--delimiter: '" + text +
                                             "' is not one character (a tab is written \\t); "
                                             "a quote or a line break cannot separate cells");
    return text[0];
}

void AddCommonOptions(CLI::App& command, CommandLine& line) {
    command.add_option("MODEL", line.model, "the model document (PMML or karst-ml)")->required();
    command.add_option("--plugin", line.plugin,
                       "the plug-in library (default: beside the executable, or ../lib)");
    command.add_option("--trace", line.trace, "write the scoring core's trace log to FILE");
}

void AddDescribeOptions(CLI::App& describe, CommandLine& line) {
    CLI::Option* fields = describe.add_flag(
        "--fields", line.fields,
        "print what the model needs and gives: family and link, the target and its categories, "
        "each input field's type, measure, categories and role, the output columns");
    describe.add_flag("--json", line.json, "with --fields: print them as one JSON object")
        ->needs(fields);
}

struct ScoreTexts {
    std::string policy;
    std::string delimiter = ",";
    int threads = 1;
    bool progress = false;
    bool noProgress = false;
};

void AddInputOptions(CLI::App& score, CommandLine& line, ScoreTexts& texts) {
    score.add_option("CASES", line.cases,
                     "the cases: a CSV file with a header row, or a gzip'd one (recognised by "
                     "its first bytes); - or absent: standard input");
    score
        .add_option("--na", line.absentTexts,
                    "a cell text that means an absent value (repeatable; replaces the default NA; "
                    "an empty cell is always absent)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    score.add_option("--delimiter", texts.delimiter,
                     "the character between input cells (default ,; \\t for a tab)");
    CLI::Option* noHeader =
        score.add_flag("--no-header", line.noHeader,
                       "the input has no header row: every line is a case (needs --columns)");
    CLI::Option* columns =
        score
            .add_option("--columns", line.columns,
                        "the column names of headerless input, in order: A,B,...")
            ->delimiter(',')
            ->needs(noHeader);
    noHeader->needs(columns);
    score.add_flag("--strict", line.strict,
                   "refuse the input (exit 3, nothing written) when a model field has no column "
                   "or a cell does not convert or is not a valid value of its field");
}

void AddOutputOptions(CLI::App& score, CommandLine& line, ScoreTexts& texts) {
    score.add_option("-o,--output", line.output,
                     "write the results to OUT (a file is replaced only when complete; a name "
                     "ending in .gz is written gzip'd; a device or FIFO is written into)");
    CLI::Option* withInput =
        score.add_flag("--with-input", line.withInput, "put all input columns before the results");
    score
        .add_option("--keep", line.keep,
                    "put input column COL before the results (repeatable, in the order given)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->excludes(withInput);
    score.add_flag("--prediction-only", line.predictionOnly, "compute the prediction only");
    score.add_option("--precision", line.precision,
                     "write numbers with N significant digits (default: the shortest form that "
                     "reads back to the same double)")
        ->check(CLI::Range(1, kMaxPrecision));
    score.add_flag("--crlf", line.crlf, "end output lines with CRLF (RFC 4180) instead of LF");
    CLI::Option* progress = score.add_flag(
        "--progress", texts.progress, "show the rows-scored line on stderr (default: on a terminal)");
    score.add_flag("--no-progress", texts.noProgress, "never show the rows-scored line")
        ->excludes(progress);
    score.add_flag("--quiet", line.quiet,
                   "print neither the fields without a column nor the summary after the run");
}

void AddScoringOptions(CLI::App& score, CommandLine& line, ScoreTexts& texts) {
    score.add_option("--missing-policy", texts.policy, kPolicyHelp)->type_name("POLICY");
    score.add_flag("--no-validation", line.noValidation,
                   "skip the missing and validity tests of case values");
    score.add_option("--threads", texts.threads,
                     "score with N model objects in parallel; 0: one per core")
        ->check(CLI::Range(0, kMaxThreads));
}

// CLI11 says only that a subcommand is required; a user who typed one
// wrongly wants to hear which one was meant.
void RefuseUnknownCommand(int argc, const char* const* argv) {
    if (argc < 2 || argv[1][0] == '-')
        return;
    std::string typed = argv[1];
    if (std::find(kCommands.begin(), kCommands.end(), typed) != kCommands.end())
        return;
    std::string message = "unknown command '" + typed + "'";
    if (std::optional<std::string> meant = ClosestBySpelling(typed, kCommands))
        message += "; did you mean '" + *meant + "'?";
    else
        message += "; the commands are check, describe and score";
    throw HostError(ExitCode::Usage, message + "\nRun with --help for more information.");
}

void ApplyScoreTexts(const CLI::App& score, const ScoreTexts& texts, CommandLine& line) {
    if (score.count("--missing-policy") > 0)
        line.missingPolicy = PolicyNumber(texts.policy);
    line.delimiter = DelimiterOf(texts.delimiter);
    line.threads = ThreadsFor(texts.threads);
    if (texts.progress || texts.noProgress)
        line.progress = texts.progress;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    CLI::App app("Scores fitted regression models (PMML GeneralRegressionModel and "
                 "RegressionModel, karst-ml).",
                 "quillon");
    app.require_subcommand(0, 1);
    bool version = false;
    app.add_flag("--version", version,
                 "print the version of quillon, of its plug-ins and of Xerces-C++");
    CLI::App* check =
        app.add_subcommand("check", "read the document; print one summary line, or the error");
    CLI::App* describe = app.add_subcommand(
        "describe", "print the model's display dump, or with --fields what it needs and gives");
    CLI::App* score =
        app.add_subcommand("score", "score the cases of a CSV file and write the results as CSV");
    for (CLI::App* command : {check, describe, score})
        AddCommonOptions(*command, line);
    AddDescribeOptions(*describe, line);
    ScoreTexts texts;
    AddInputOptions(*score, line, texts);
    AddOutputOptions(*score, line, texts);
    AddScoringOptions(*score, line, texts);
    RefuseUnknownCommand(argc, argv);
    try {
        app.parse(argc, argv);
        if (!version && app.get_subcommands().empty())
            throw CLI::RequiredError("A subcommand");
    } catch (const CLI::Success& help) {
        app.exit(help);
        line.command = Command::Help;
        return line;
    } catch (const CLI::ParseError& error) {
        throw HostError(ExitCode::Usage,
                        std::string(error.what()) + "\nRun with --help for more information.");
    }
    if (version) {
        line.command = Command::Version;
        return line;
    }
    ApplyScoreTexts(*score, texts, line);
    line.command = check->parsed()      ? Command::Check
                   : describe->parsed() ? Command::Describe
                                        : Command::Score;
    return line;
}

} // namespace quillon::host
