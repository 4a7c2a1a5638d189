#pragma once
// The one line `quillon check` prints for a model and the library's
// Model::Summary() gives: class, model type, target, input count and the
// plug-in that read it.

#include "core_interface/models/ScoreModel.h"

#include <string>

namespace quillon::api {

// `name` stands for the document, `pluginPath` for the plug-in that read it.
std::string ModelSummary(const ScoreModel& model, const std::string& name,
                         const std::string& pluginPath);

} // namespace quillon::api
