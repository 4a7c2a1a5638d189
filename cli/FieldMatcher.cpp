#include "cli/FieldMatcher.h"

#include "cli/HostError.h"
#include "cli/NameSuggestion.h"

#include <algorithm>

namespace quillon::host {

namespace {

std::string Hint(const std::string& name, const std::vector<std::string>& header) {
    // Only case and blanks: a spelling neighbour (x1 for x2) is often
    // another field.
    std::optional<std::string> meant = SameButCaseOrBlanks(name, header);
    return meant ? "; did you mean '" + *meant + "'?" : "";
}

} // namespace

std::vector<std::string> FieldsWithoutColumn(const std::vector<const quillon::Field*>& fields,
                                             const std::vector<std::string>& header) {
    std::vector<std::string> messages;
    for (const quillon::Field* field : fields) {
        const std::string& name = field->name;
        if (std::find(header.begin(), header.end(), name) == header.end())
            messages.push_back("field '" + name + "' has no column" + Hint(name, header));
    }
    return messages;
}

std::vector<std::size_t> ColumnsNamed(const std::vector<std::string>& wanted,
                                      const std::vector<std::string>& header,
                                      const std::string& file) {
    std::vector<std::size_t> columns;
    for (const std::string& name : wanted) {
        auto found = std::find(header.begin(), header.end(), name);
        if (found == header.end())
            throw HostError(ExitCode::InputOutput, file + ": --keep " + name +
                                                       ": the header has no such column" +
                                                       Hint(name, header));
        columns.push_back(static_cast<std::size_t>(found - header.begin()));
    }
    return columns;
}

} // namespace quillon::host
