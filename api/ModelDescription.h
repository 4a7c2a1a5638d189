#pragma once
// What a translated model tells its users, read from it once: family, link,
// target, input fields and the one-line summary.

#include "core_interface/models/ScoreModel.h"
#include "quillon/quillon.hpp"

#include <optional>
#include <string>
#include <vector>

namespace quillon::api {

struct ModelDescription {
    Family family = Family::LinearRegression;
    std::string link;
    double linkParameter; // NaN: the link has none
    std::string distribution;
    Target target;
    std::vector<Field> inputs;
    std::string summary;
    Uncertainty uncertainty;
    std::vector<std::string> fieldNames; // every data dictionary field, sorted
};

// Nothing for a model of a class this library does not know.
std::optional<Family> FamilyOf(const ScoreModel& model);

// `name` stands for the document in the summary, `pluginPath` for the
// plug-in that read it; `categories` are the target's categories in the
// results' column order.
ModelDescription DescribeModel(const ScoreModel& model, Family family, const std::string& name,
                               const std::string& pluginPath, std::vector<std::string> categories);

} // namespace quillon::api
