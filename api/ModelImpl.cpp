/*
 * Turns a document's text into a model ready for use and keeps a pool of translated copies. The
 * constructor parses the text, loads the plug-in that suits its root element, translates once and
 * stores the layout, description and columns. After that, CheckOut hands a ScoreModel over to one
 * user and CheckIn takes it back. One mutex guards reading and translating, another the list of
 * idle models.
 */
#include "api/ModelImpl.h"

#include "api/DocumentCodes.h"
#include "api/PluginChoice.h"
#include "core_interface/errors/QLException.h"

#include <sstream>

namespace quillon {

namespace {

[[noreturn]] void Refuse(long code, const std::string& message) {
    throw Error(Error::Kind::DocumentRefused, code, message);
}

const ScoreModel& CheckScorable(const ScoreModel& model) {
    if (model.GetDictionary() == nullptr)
        Refuse(api::kUnscorableModelCode, "the model has no data dictionary to read cases with");
    return model;
}

// Both a layout and a family are required. The constructor dereferences FamilyOf's result without
// a test, which is valid only because a model without a family is refused here.
api::ResultLayout LayoutOrRefuse(const ScoreModel& model) {
    std::optional<api::ResultLayout> layout = api::LayoutOf(model);
    if (!layout || !api::FamilyOf(model))
        Refuse(api::kUnscorableModelCode, "the results of this model (model type " +
                                              std::to_string(model.GetModelType()) +
                                              ") have no column layout in this version of quillon");
    return std::move(*layout);
}

} // namespace

Model::Impl::Impl(const std::string& text, const std::string& name, const LoadOptions& options)
    : name_(name) {
    {
        // The encoding is read under the same lock as the parse it belongs to. The block ends
        // before Translate, which locks this mutex itself.
        std::lock_guard lock(api::DocumentReadingMutex());
        try {
            document_ = parser_.Parse(text, name);
        } catch (const XmlDocumentError& error) {
            Refuse(api::kUnreadableXmlCode, error.what());
        }
        encoding_ = parser_.Encoding();
    }
    plugin_ = std::make_unique<api::PluginLibrary>(
        options.plugin, api::PluginFileFor(*document_->getDocumentElement()));
    translator_ = plugin_->GiveTranslator();
    std::unique_ptr<ScoreModel> model = Translate();
    // CheckScorable runs first, as the argument, so a model without a dictionary is refused before
    // its layout is asked for.
    layout_ = LayoutOrRefuse(CheckScorable(*model));
    description_ = api::DescribeModel(*model, *api::FamilyOf(*model), name_, plugin_->Path(),
                                      layout_.categories);
    columns_ = std::make_shared<const std::vector<OutputColumn>>(layout_.columns);
    defaultPolicy_ = model->GetMissingValuePolicy();
    // The model translated for the description becomes the first idle one, so the first CheckOut
    // needs no translation.
    idle_.push_back(std::move(model));
}

Model::Impl::~Impl() = default;

std::unique_ptr<ScoreModel> Model::Impl::Translate() const {
    std::lock_guard lock(api::DocumentReadingMutex());
    try {
        std::unique_ptr<ScoreModel> model(translator_->ParseFromTree(document_, encoding_));
        if (!model)
            Refuse(api::kUnscorableModelCode, "the plug-in gave no model for the document");
        return model;
    } catch (const QLException& error) {
        Refuse(error.GetErrorCode(), error.GetMessage());
    }
}

// Takes the model returned last, or translates another when none is idle. The idle lock is
// released before translating, so others can check models in meanwhile. With one idle model and
// three users at once, two translate, and the list holds three once all are back.
std::unique_ptr<ScoreModel> Model::Impl::CheckOut() const {
    {
        std::lock_guard lock(idleMutex_);
        if (!idle_.empty()) {
            std::unique_ptr<ScoreModel> model = std::move(idle_.back());
            idle_.pop_back();
            return model;
        }
    }
    return Translate();
}

void Model::Impl::CheckIn(std::unique_ptr<ScoreModel> model) const {
    std::lock_guard lock(idleMutex_);
    idle_.push_back(std::move(model));
}

std::string Model::Impl::Describe() const {
    std::unique_ptr<ScoreModel> model = CheckOut();
    std::ostringstream out;
    // The model is out of the pool while it prints, so no other thread can check it out. If
    // Display throws, this copy is destroyed and a later CheckOut translates a new one when
    // needed.
    model->Display(out);
    CheckIn(std::move(model));
    return out.str();
}

} // namespace quillon
