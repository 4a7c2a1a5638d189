// Each plug-in's translator comes from its own entry, called through that
// entry's true type, whether the plug-in is part of the program or opened by
// path. This program links both plug-ins, the regression-table one first,
// so that a lookup by entry name alone finds the wrong one.

#include "api/PluginLibrary.h"
#include "core_interface/errors/QLException.h"
#include "core_interface/models/ScoreModel.h"
#include "core_interface/xml/SafeXmlParser.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(QUILLON_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr const char* kLinear = "examples/linear.pmml";
constexpr const char* kRegressionTable = "tests/regression_plugin/published/dmg_regression_linear.xml";
constexpr int kRefused = -1;

} // namespace

TEST(PluginEntryTest, EachPluginsTranslatorReadsItsOwnDocumentsAndRefusesOthers) {
    struct Row {
        const char* path; // empty: the plug-in linked into this program, else its file
        const char* fileName;
        const char* document;
        int modelType; // kRefused: the translator refuses the document
        const char* cameFrom;
    };
    const Row table[] = {
        // The regression-table plug-in's entry is the first one of that name
        // in the program: it is taken as linked; the general regression one
        // is opened from its file, where the installation puts it.
        {"", "libquillon_grm.so", kLinear, ScoreModel::MT_LR, QUILLON_GRM_PLUGIN},
        {"", "libquillon_reg.so", kRegressionTable, ScoreModel::MT_REGTABLE, "(linked)"},
        {QUILLON_GRM_PLUGIN, "libquillon_grm.so", kLinear, ScoreModel::MT_LR, QUILLON_GRM_PLUGIN},
        {QUILLON_REG_PLUGIN, "libquillon_reg.so", kRegressionTable, ScoreModel::MT_REGTABLE,
         QUILLON_REG_PLUGIN},
        // A plug-in named for the other kind of document refuses it by name.
        {QUILLON_REG_PLUGIN, "libquillon_grm.so", kLinear, kRefused, QUILLON_REG_PLUGIN},
        {QUILLON_GRM_PLUGIN, "libquillon_reg.so", kRegressionTable, kRefused, QUILLON_GRM_PLUGIN},
    };
    XercesSession xerces;
    for (const Row& row : table) {
        SCOPED_TRACE(std::string(row.path) + " " + row.fileName + " " + row.document);
        quillon::api::PluginLibrary plugin(row.path, row.fileName);
        EXPECT_EQ(plugin.Path(), row.cameFrom);
        std::unique_ptr<ScoreTranslator> translator = plugin.GiveTranslator();
        SafeXmlParser parser;
        xercesc::DOMDocument* document = parser.Parse(ReadSource(row.document), row.document);
        if (row.modelType == kRefused) {
            EXPECT_THROW(std::unique_ptr<ScoreModel>(translator->ParseFromTree(document)),
                         QLException);
            continue;
        }
        std::unique_ptr<ScoreModel> model(translator->ParseFromTree(document));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetModelType(), row.modelType);
    }
}

// A plug-in that exports GiveMyTranslator alone is called through that
// entry's documented type. The library it links exports the newer entry,
// which must not be taken for the plug-in's own.
TEST(PluginEntryTest, APluginWithOnlyGiveMyTranslatorIsCalledThroughIt) {
    const char* path = QUILLON_GIVE_MY_TRANSLATOR_ONLY_PLUGIN;
    XercesSession xerces;
    quillon::api::PluginLibrary plugin(path, "libquillon_grm.so");
    std::unique_ptr<ScoreTranslator> translator = plugin.GiveTranslator();

    void* handle = ::dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    const auto calls = reinterpret_cast<int (*)()>(::dlsym(handle, "GiveMyTranslatorCalls"));
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(calls(), 1);
    ::dlclose(handle);

    SafeXmlParser parser;
    xercesc::DOMDocument* document = parser.Parse(ReadSource(kLinear), kLinear);
    std::unique_ptr<ScoreModel> model(translator->ParseFromTree(document));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetModelType(), ScoreModel::MT_LR);
}
