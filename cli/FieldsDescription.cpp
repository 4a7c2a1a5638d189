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

std::string FieldLine(const ScoreDictVar& var, const char* role) {
    std::string line =
        var.GetName() + ": " + TypeName(var.GetType()) + ", " + MeasureName(var.GetMeasureLevel());
    if (role != nullptr)
        line += ", " + std::string(role);
    std::vector<std::string> categories = CategoryTexts(var);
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

std::string JsonField(const ScoreDictVar& var, const char* role) {
    std::string object = "{\"name\": " + JsonText(var.GetName()) +
                         ", \"type\": " + JsonText(TypeName(var.GetType())) +
                         ", \"measure\": " + JsonText(MeasureName(var.GetMeasureLevel()));
    if (role != nullptr)
        object += ", \"role\": " + JsonText(role);
    return object + ", \"categories\": " + JsonTexts(CategoryTexts(var)) + "}";
}

} // namespace

std::string FieldsText(const ScoreModel& model) {
    ModelFamily family = FamilyOf(model);
    std::string text = "family: " + family.family + "\nlink: " + family.link + "\n";
    const ScoreDictVar* target = model.GetTargetVar();
    text += "target: " + (target != nullptr ? FieldLine(*target, nullptr) : "none") + "\n";
    text += "input fields:\n";
    for (const ModelField& field : InputFieldsOf(model))
        text += "  " + FieldLine(*field.var, RoleName(field.role)) + "\n";
    text += "output columns:\n";
    for (const ColumnMeaning& column : ColumnMeaningsOf(model))
        text += "  " + column.column + ": " + column.meaning + "\n";
    return text;
}

std::string FieldsJson(const ScoreModel& model) {
    ModelFamily family = FamilyOf(model);
    const ScoreDictVar* target = model.GetTargetVar();
    std::string json =
        "{\"family\": " + JsonText(family.family) + ", \"link\": " + JsonText(family.link) +
        ", \"target\": " + (target != nullptr ? JsonField(*target, nullptr) : "null");
    json += ", \"inputs\": [";
    std::vector<ModelField> fields = InputFieldsOf(model);
    for (std::size_t i = 0; i < fields.size(); ++i)
        json += (i == 0 ? "" : ", ") + JsonField(*fields[i].var, RoleName(fields[i].role));
    json += "], \"outputs\": [";
    std::vector<ColumnMeaning> columns = ColumnMeaningsOf(model);
    for (std::size_t i = 0; i < columns.size(); ++i)
        json += std::string(i == 0 ? "" : ", ") + "{\"column\": " + JsonText(columns[i].column) +
                ", \"meaning\": " + JsonText(columns[i].meaning) + "}";
    return json + "]}\n";
}

} // namespace quillon::host
