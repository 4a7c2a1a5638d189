#pragma once
// A model document parsed once and translated once, shared by every copy of
// its Model and every Scorer made from it. Scorers check translated models
// out and give them back: a model object scores one case at a time, so two
// scorers at work at once need two, and the second is translated from the
// parsed document kept here, never read again.

#include "api/ModelDescription.h"
#include "api/PluginLibrary.h"
#include "api/ResultLayout.h"
#include "api/XercesRuntime.h"
#include "core_interface/models/ScoreModel.h"
#include "core_interface/models/ScoreTranslator.h"
#include "core_interface/xml/SafeXmlParser.h"
#include "quillon/quillon.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quillon {

class Model::Impl {
public:
    // Parses `text` (the document `name`) and translates it. Throws Error.
    Impl(const std::string& text, const std::string& name, const LoadOptions& options);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    const std::string& Name() const { return name_; }
    const api::ModelDescription& Description() const { return description_; }
    const api::ResultLayout& Layout() const { return layout_; }
    const std::shared_ptr<const std::vector<OutputColumn>>& Columns() const { return columns_; }
    // The missing-value policy the model chose for itself when it was read.
    ScoreModel::MVPolicy DefaultPolicy() const { return defaultPolicy_; }
    std::string Describe() const;

    // A model object for one scorer alone: an idle one, else a new
    // translation of the parsed document. Give it back with CheckIn.
    std::unique_ptr<ScoreModel> CheckOut() const;
    void CheckIn(std::unique_ptr<ScoreModel> model) const;

private:
    std::unique_ptr<ScoreModel> Translate() const;

    // Declared in the order they are needed; destroyed in reverse: models
    // before the document and the translator, the translator before its
    // library is unloaded, Xerces last.
    api::XercesUse xerces_;
    SafeXmlParser parser_;
    xercesc::DOMDocument* document_ = nullptr;
    std::string encoding_;
    std::string name_;
    std::unique_ptr<api::PluginLibrary> plugin_;
    std::unique_ptr<ScoreTranslator> translator_;
    api::ModelDescription description_;
    api::ResultLayout layout_;
    std::shared_ptr<const std::vector<OutputColumn>> columns_;
    ScoreModel::MVPolicy defaultPolicy_ = ScoreModel::MV_SUBSTITUTE;
    mutable std::mutex idleMutex_;
    mutable std::vector<std::unique_ptr<ScoreModel>> idle_;
};

} // namespace quillon
