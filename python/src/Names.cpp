/*
 * Translates between the interface's enumerations and the words Python sees. Four of the
 * enumerations' values reach Python through NativeModel's properties as string literals, which
 * live as long as the library and must not be freed. The one translation in the other direction
 * turns a caller's policy word into scoring options and is the only function here that throws.
 */
#include "Names.h"

namespace quillon::python {

const char* FieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Number:
        return "number";
    case FieldType::Text:
        return "text";
    case FieldType::DateTime:
        return "datetime";
    }
    // Reached only by a value without a case above. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point out a new one.
    return "unknown";
}

const char* MeasureName(Measure measure) {
    switch (measure) {
    case Measure::Continuous:
        return "continuous";
    case Measure::Nominal:
        return "nominal";
    case Measure::Ordinal:
        return "ordinal";
    }
    return "unknown";
}

const char* RoleName(Role role) {
    switch (role) {
    case Role::Input:
        return "input";
    case Role::Factor:
        return "factor";
    case Role::Covariate:
        return "covariate";
    case Role::Time:
        return "time";
    case Role::Stratum:
        return "stratum";
    case Role::Subject:
        return "subject";
    case Role::Trials:
        return "trials";
    case Role::Offset:
        return "offset";
    case Role::Other:
        return "other";
    }
    return "unknown";
}

const char* ResultKindName(ResultKind kind) {
    switch (kind) {
    case ResultKind::Continuous:
        return "continuous";
    case ResultKind::Categorical:
        return "categorical";
    // This word contains a space, and Python code that compares it must spell it the same way.
    case ResultKind::ConditionalLogistic:
        return "conditional logistic";
    case ResultKind::Survival:
        return "survival";
    }
    return "unknown";
}

const char* ColumnKindName(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Number:
        return "number";
    case ColumnKind::Category:
        return "category";
    case ColumnKind::Status:
        return "status";
    }
    return "unknown";
}

// Matching is exact and case-sensitive: "status" gives StatusOnly, while "Status" throws.
MissingPolicy MissingPolicyOf(const std::string& word) {
    // The empty word is accepted although the message below lists only the four named policies.
    if (word.empty())
        return MissingPolicy::ModelDefault;
    if (word == "substitute")
        return MissingPolicy::Substitute;
    if (word == "missing")
        return MissingPolicy::Missing;
    if (word == "status")
        return MissingPolicy::StatusOnly;
    if (word == "ignore")
        return MissingPolicy::Ignore;
    throw Error(Error::Kind::InvalidArgument, 0,
                "missing_policy must be substitute, missing, status or ignore, not '" + word + "'");
}

} // namespace quillon::python
