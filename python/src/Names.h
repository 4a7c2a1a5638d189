#pragma once
// The words the Python package uses for the C++ interface's enumerations.

#include <quillon/quillon.hpp>

#include <string>

namespace quillon::python {

const char* FieldTypeName(FieldType type);
const char* MeasureName(Measure measure);
const char* RoleName(Role role);
const char* ResultKindName(ResultKind kind);
const char* ColumnKindName(ColumnKind kind);
// "" keeps the model's own policy; the other words are the command line's
// --missing-policy words. Throws Error(InvalidArgument) for any other.
MissingPolicy MissingPolicyOf(const std::string& word);

} // namespace quillon::python
