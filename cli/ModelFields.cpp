/*
 * Picks out the model's inputs that have a role, and maps the type, measure and role enums to
 * words. The words are string literals, so callers may keep the pointers and must not free them.
 */
#include "cli/ModelFields.h"

namespace quillon::host {

// The pointers aim at the elements of model.Inputs(), not at copies, so they must not be used once
// those are gone. A model without such inputs gives an empty vector.
std::vector<const quillon::Field*> InputFieldsOf(const quillon::Model& model) {
    std::vector<const quillon::Field*> fields;
    for (const quillon::Field& field : model.Inputs())
        if (field.role != quillon::Role::Other)
            fields.push_back(&field);
    return fields;
}

const char* TypeName(quillon::FieldType type) {
    switch (type) {
    case quillon::FieldType::Number:
        return "number";
    case quillon::FieldType::Text:
        return "string";
    case quillon::FieldType::DateTime:
        return "date-time";
    }
    return "unknown";
}

const char* MeasureName(quillon::Measure measure) {
    switch (measure) {
    case quillon::Measure::Continuous:
        return "continuous";
    case quillon::Measure::Nominal:
        return "nominal";
    case quillon::Measure::Ordinal:
        return "ordinal";
    }
    return "unknown";
}

const char* RoleName(quillon::Role role) {
    switch (role) {
    case quillon::Role::Input:
        return "predictor";
    case quillon::Role::Factor:
        return "factor";
    case quillon::Role::Covariate:
        return "covariate";
    case quillon::Role::Time:
        return "time";
    case quillon::Role::Stratum:
        return "stratum";
    case quillon::Role::Subject:
        return "subject";
    case quillon::Role::Trials:
        return "trials";
    case quillon::Role::Offset:
        return "offset";
    // Shares the return below with values outside the enum.
    case quillon::Role::Other:
        break;
    }
    return "other";
}

} // namespace quillon::host
