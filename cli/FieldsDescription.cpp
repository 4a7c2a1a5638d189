#include "cli/FieldsDescription.h"

#include "cli/ColumnMeanings.h"
#include "cli/ModelFamily.h"
#include "cli/ModelFields.h"

#include <cstdio>
#include <vector>

namespace quillon::host {

namespace {

std::string JoinTexts(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : ", ") + text;
    return joined;
}

// What describe shows of a field: the target is an input field without a role.
struct ShownField {
    const std::string& name;
    quillon::FieldType type;
    quillon::Measure measure;
    const char* role; // null for the target
    const std::vector<std::string>& categories;
};

ShownField ShownInput(const quillon::Field& field) {
    return {field.name, field.type, field.measure, RoleName(field.role), field.categories};
}

ShownField ShownTarget(const quillon::Target& target) {
    return {target.name, target.type, target.measure, nullptr, target.categories};
}

std::string FieldLine(const ShownField& field) {
    std::string line = field.name + ": " + TypeName(field.type) + ", " + MeasureName(field.measure);
    if (field.role != nullptr)
        line += ", " + std::string(field.role);
    const std::vector<std::string>& categories = field.categories;
    if (!categories.empty())
        line += "; categories: " + JoinTexts(categories);
    return line;
}

std::string JsonText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                quoted += escape;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

std::string JsonTexts(const std::vector<std::string>& texts) {
    std::string list = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        list += (i == 0 ? "" : ", ") + JsonText(texts[i]);
    return list + "]";
}

std::string JsonField(const ShownField& field) {
    std::string object = "{\"name\": " + JsonText(field.name) +
                         ", \"type\": " + JsonText(TypeName(field.type)) +
                         ", \"measure\": " + JsonText(MeasureName(field.measure));
    if (field.role != nullptr)
        object += ", \"role\": " + JsonText(field.role);
    return object + ", \"categories\": " + JsonTexts(field.categories) + "}";
}

bool HasTarget(const quillon::Model& model) {
    return !model.GetTarget().name.empty();
}

} // namespace

std::string FieldsText(const quillon::Model& model) {
    ModelFamily family = FamilyOf(model);
    std::string text = "family: " + family.family + "\nlink: " + family.link + "\n";
    text += "target: " + (HasTarget(model) ? FieldLine(ShownTarget(model.GetTarget())) : "none") +
            "\n";
    text += "input fields:\n";
    for (const quillon::Field* field : InputFieldsOf(model))
        text += "  " + FieldLine(ShownInput(*field)) + "\n";
    text += "output columns:\n";
    for (const ColumnMeaning& column : ColumnMeaningsOf(model))
        text += "  " + column.column + ": " + column.meaning + "\n";
    return text;
}

std::string FieldsJson(const quillon::Model& model) {
    ModelFamily family = FamilyOf(model);
    std::string json =
        "{\"family\": " + JsonText(family.family) + ", \"link\": " + JsonText(family.link) +
        ", \"target\": " + (HasTarget(model) ? JsonField(ShownTarget(model.GetTarget())) : "null");
    json += ", \"inputs\": [";
    std::vector<const quillon::Field*> fields = InputFieldsOf(model);
    for (std::size_t i = 0; i < fields.size(); ++i)
        json += (i == 0 ? "" : ", ") + JsonField(ShownInput(*fields[i]));
    json += "], \"outputs\": [";
    std::vector<ColumnMeaning> columns = ColumnMeaningsOf(model);
    for (std::size_t i = 0; i < columns.size(); ++i)
        json += std::string(i == 0 ? "" : ", ") + "{\"column\": " + JsonText(columns[i].column) +
                ", \"meaning\": " + JsonText(columns[i].meaning) + "}";
    return json + "]}\n";
}

} // namespace quillon::host
