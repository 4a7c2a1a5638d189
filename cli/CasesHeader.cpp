#include "cli/CasesHeader.h"

#include "cli/CsvReader.h"
#include "cli/HostError.h"


namespace quillon::host {

namespace {

class HeaderCollector : public CsvRowSink {
public:
    void OnField(std::size_t, std::string_view text) override { names.emplace_back(text); }
    void OnRowEnd(long) override {}
    std::vector<std::string> names;
};

std::string DelimiterName(char delimiter) {
    return delimiter == '\t' ? "a tab" : std::string("'") + delimiter + "'";
}

std::string DelimiterOption(char delimiter) {
    return delimiter == '\t' ? "--delimiter '\\t'" : std::string("--delimiter '") + delimiter + "'";
}

} // namespace

std::vector<std::string> ReadHeader(ChunkSource& source, char delimiter) {
    InputChunk first;
    if (!source.NextHeader(first))
        throw HostError(ExitCode::InputOutput,
                        source.Name() + ": no header row (the input is empty)");
    if (first.unterminated)
        throw HostError(ExitCode::InputOutput, source.Name() +
                                                   ": line 1: the header row does not end within " +
                                                   std::to_string(first.text.size()) + " bytes");
    HeaderCollector collector;
    CsvReader reader(0, delimiter);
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

std::optional<std::string> WrongDelimiterHint(const std::vector<std::string>& header,
                                              char delimiter, const std::string& file) {
    if (header.size() != 1)
        return std::nullopt;
    for (char usual : {',', ';', '\t'}) {
        if (usual != delimiter && header.front().find(usual) != std::string::npos)
            return file + ": line 1: the header is one column holding " + DelimiterName(usual) +
                   " and no " + DelimiterName(delimiter) + ": probably the wrong delimiter (try " +
                   DelimiterOption(usual) + ")";
    }
    return std::nullopt;
}

} // namespace quillon::host
