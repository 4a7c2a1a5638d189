#pragma once
// Model input fields that no column of the cases supplies: named before
// scoring, with the header name the user probably meant when one differs
// only by letter case or blanks.

#include "cli/ModelFields.h"

#include <string>
#include <vector>

namespace quillon::host {

// One message per field without a column, in field order:
// "field 'Age' has no column; did you mean 'age'?"
std::vector<std::string> FieldsWithoutColumn(const std::vector<const quillon::Field*>& fields,
                                             const std::vector<std::string>& header);

// The column position of each name of `wanted` in `header`; throws
// HostError (input/output) naming the first one absent, with a hint.
std::vector<std::size_t> ColumnsNamed(const std::vector<std::string>& wanted,
                                      const std::vector<std::string>& header,
                                      const std::string& file);

} // namespace quillon::host
