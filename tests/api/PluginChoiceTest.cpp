// The plug-in a document goes to, by its first model element.

#include "api/PluginChoice.h"
#include "core_interface/xml/SafeXmlParser.h"

#include <gtest/gtest.h>

TEST(PluginChoiceTest, TheFirstModelElementChoosesThePlugin) {
    struct Row {
        const char* document;
        const char* plugin;
    };
    const Row table[] = {
        {"<PMML xmlns='http://www.dmg.org/PMML-4_3'><Header/><DataDictionary/>"
         "<GeneralRegressionModel/></PMML>",
         "libquillon_grm.so"},
        {"<PMML xmlns='http://www.dmg.org/PMML-4_3'><Header/><DataDictionary/>"
         "<RegressionModel/><GeneralRegressionModel/></PMML>",
         "libquillon_reg.so"},
        {"<p:PMML xmlns:p='http://www.dmg.org/PMML-4_4'><p:RegressionModel/></p:PMML>",
         "libquillon_reg.so"},
        // The first model element decides, even for a later RegressionModel.
        {"<PMML><GeneralRegressionModel/><RegressionModel/></PMML>", "libquillon_grm.so"},
        // Unknown model elements and the karst-ml vocabulary stay with the
        // general regression plug-in, which refuses or reads them.
        {"<PMML><TreeModel/><RegressionModel/></PMML>", "libquillon_grm.so"},
        {"<karst-ml><model/></karst-ml>", "libquillon_grm.so"},
    };
    XercesSession xerces;
    SafeXmlParser parser;
    for (const Row& row : table) {
        SCOPED_TRACE(row.document);
        xercesc::DOMDocument* document = parser.Parse(row.document, "test");
        EXPECT_EQ(quillon::api::PluginFileFor(*document->getDocumentElement()), row.plugin);
    }
}
