/*
 * Checks which plug-in file is chosen for a parsed document, wrapping each row's body in a PMML
 * root and comparing the returned name with the expected constant.
 */
#include "core_interface/xml/PluginChoice.h"

#include "XmlTestDocument.h"

#include <gtest/gtest.h>

#include <string>

// Only a RegressionModel that comes first among the models selects the regression table plug-in,
// with or without a namespace prefix. A TreeModel ahead of it, or no model at all, gives the
// general regression plug-in.
TEST(PluginChoiceTest, TheFirstModelElementChoosesThePlugin) {
    using namespace PluginChoice;
    const struct {
        const char* name;
        const char* body;
        const char* plugin;
    } rows[] = {
        {"general regression", "<DataDictionary/><GeneralRegressionModel/>",
         kGeneralRegressionPlugin},
        {"regression table", "<Header/><DataDictionary/><RegressionModel/>",
         kRegressionTablePlugin},
        {"prefixed regression table",
         "<DataDictionary/><p:RegressionModel xmlns:p='http://www.dmg.org/PMML-4_4'/>",
         kRegressionTablePlugin},
        {"regression table first of two", "<RegressionModel/><GeneralRegressionModel/>",
         kRegressionTablePlugin},
        {"general regression first of two", "<GeneralRegressionModel/><RegressionModel/>",
         kGeneralRegressionPlugin},
        {"another model first", "<TreeModel/><RegressionModel/>", kGeneralRegressionPlugin},
        {"an Extension is no model", "<Extension><RegressionModel/></Extension><TreeModel/>",
         kGeneralRegressionPlugin},
        {"no model element", "<DataDictionary/>", kGeneralRegressionPlugin},
    };
    for (const auto& row : rows) {
        const XmlTestDocument doc =
            XmlTestDocument::FromText(std::string("<PMML version='4.4'>") + row.body + "</PMML>");
        // Compares the characters of the two names, not their pointers.
        EXPECT_STREQ(PluginFileFor(doc.Document()), row.plugin) << row.name;
    }
    // A root other than PMML, and a null document, also fall back to the general regression
    // plug-in.
    const XmlTestDocument karst =
        XmlTestDocument::FromText("<karst-ml><regression-model/></karst-ml>");
    EXPECT_STREQ(PluginFileFor(karst.Document()), kGeneralRegressionPlugin);
    EXPECT_STREQ(PluginFileFor(nullptr), kGeneralRegressionPlugin);
}
