#include "core_interface/xml/TableCells.h"

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/xml/SafeXmlParser.h"
#include "tests/core_interface/XmlTestDocument.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Line 3 opens the table; line 12's table stands outside a model element.
const std::string kDocument =
    "<PMML xmlns=\"http://www.dmg.org/PMML-4_3\" xmlns:q=\"http://www.dmg.org/PMML-4_3\">\n"
    "<GeneralRegressionModel>\n"
    "<PCovMatrix>\n"
    "  <PCovCell pRow=\"a\" pCol=\"b\" value=\"1\"/>\n"
    "  <Extension name=\"e\"/>\n"
    "  <q:PCovCell pRow=\"c\" q:pCol=\"d\" value=\"2\"/>\n"
    "  <PCovCell pRow=\"e\" pCol=\"f\" value=\"3\">text<Extension/></PCovCell>\n"
    "  <PCovCell xmlns:r=\"urn:r\" pRow=\"g\" r:pCol=\"h\" value=\"4\"/>\n"
    "  <!-- a note --><PCell parameterName=\"x\"/>\n"
    "</PCovMatrix>\n"
    "</GeneralRegressionModel>\n"
    "<PCovMatrix><PCovCell pRow=\"z\" pCol=\"z\" value=\"9\"/></PCovMatrix>\n"
    "</PMML>\n";

struct CellSeen {
    std::string localName;
    std::string tagName;
    std::string pRow; // "-" when absent
    std::string pCol;
    XMLFileLoc line;

    bool operator==(const CellSeen&) const = default;
};

std::string TextOrDash(const XMLCh* value) {
    return value == nullptr ? "-" : BaseTranslator::ToString(value);
}

// The attribute by its text; its look-up by a name resolved for the table
// must find the same.
std::string AttributeOrDash(const TableCells& cells, const TableCell& cell, const char* name) {
    const std::string byText = TextOrDash(cell.Attribute(name));
    EXPECT_EQ(TextOrDash(cell.Attribute(cells.Resolve(name))), byText) << name;
    return byText;
}

std::vector<CellSeen> CellsOf(const xercesc::DOMElement* table, bool withLines) {
    std::vector<CellSeen> seen;
    const TableCells cells = TableCells::Of(table);
    for (const TableCell cell : cells) {
        // "name" is an attribute of the Extension alone, "tRow" of no cell.
        EXPECT_EQ(AttributeOrDash(cells, cell, "tRow"), "-");
        AttributeOrDash(cells, cell, "name");
        seen.push_back({BaseTranslator::ToString(cell.LocalName()),
                        BaseTranslator::ToString(cell.TagName()),
                        AttributeOrDash(cells, cell, "pRow"), AttributeOrDash(cells, cell, "pCol"),
                        withLines ? cell.Line() : 0});
    }
    return seen;
}

xercesc::DOMElement* FirstTable(const xercesc::DOMDocument* document) {
    return BaseTranslator::GetChildByTag(
        BaseTranslator::GetChildByTag(document->getDocumentElement(), "GeneralRegressionModel"),
        "PCovMatrix");
}

} // namespace

// The parser keeps plain cells out of the DOM; everything else in a table
// stays an element. The readers see the same children, tags and attributes
// in the same order as in a DOM built by a plain parser.
TEST(TableCellsTest, ListsATablesChildrenInOrderWhetherKeptOrBuilt) {
    const std::vector<CellSeen> expected = {
        {"PCovCell", "PCovCell", "a", "b", 4},   {"Extension", "Extension", "-", "-", 5},
        {"PCovCell", "q:PCovCell", "c", "d", 6}, {"PCovCell", "PCovCell", "e", "f", 7},
        {"PCovCell", "PCovCell", "g", "h", 8},   {"PCell", "PCell", "-", "-", 9},
    };
    const XmlTestDocument kept = XmlTestDocument::FromText(kDocument);
    const xercesc::DOMElement* table = FirstTable(kept.Document());
    EXPECT_EQ(CellsOf(table, true), expected);
    // Built: the Extension, the prefixed cell, the cell declaring a
    // namespace and the PCell; the other two cells are kept.
    EXPECT_EQ(table->getChildElementCount(), 4u);
    const xercesc::DOMElement* outside =
        BaseTranslator::GetNextSiblingElt(kept.Element("GeneralRegressionModel"));
    EXPECT_EQ(outside->getChildElementCount(), 1u);

    xercesc::XercesDOMParser plain;
    plain.setDoNamespaces(true);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(kDocument.data()),
                                      kDocument.size(), "plain");
    plain.parse(source);
    EXPECT_EQ(CellsOf(FirstTable(plain.getDocument()), false), CellsOf(table, false));
}

// A kept cell's content is dropped but still counted against the limits.
TEST(TableCellsTest, HostileLimitsHoldInsideAKeptCell) {
    const std::string head = "<?xml version=\"1.0\"?><!DOCTYPE PMML [<!ENTITY a \"" +
                             std::string(16000, 'x') +
                             "\">]><PMML><GeneralRegressionModel><PCovMatrix>";
    const std::string tail = "</PCovMatrix></GeneralRegressionModel></PMML>";
    std::string deep = "<PCovCell pRow=\"a\" pCol=\"a\" value=\"1\">";
    for (int i = 0; i < 1001; ++i)
        deep += "<Extension>";
    for (int i = 0; i < 1001; ++i)
        deep += "</Extension>";
    deep += "</PCovCell>";
    std::string attributes = "<PCovCell";
    for (int i = 0; i < 1001; ++i)
        attributes += " a" + std::to_string(i) + "=\"1\"";
    attributes += "/>";
    std::string references = "<PCovCell pRow=\"a\" pCol=\"a\" value=\"1\">";
    for (int i = 0; i < 100; ++i)
        references += "&a;";
    references += "</PCovCell>";
    const struct {
        const char* name;
        std::string cell;
        const char* reason;
    } rows[] = {
        {"nesting", deep, "nested more than 1000 levels"},
        {"attributes", attributes, "1001 attributes; more than 1000"},
        {"entity text", references, "expand to more than 1048576 characters"},
    };
    XmlTestDocument::InitialiseXerces();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SafeXmlParser parser;
        try {
            parser.Parse(head + row.cell + tail, "hostile.pmml");
            ADD_FAILURE() << "read without refusal";
        } catch (const XmlDocumentError& e) {
            EXPECT_NE(std::string(e.what()).find(row.reason), std::string::npos) << e.what();
        }
    }
}

// A reader's memo belongs to one table of one parsed document: another
// table, another document of the same text and a DOM of a plain parser
// never see it.
TEST(TableCellsTest, KeepsAMemoForItsOwnTableOfItsOwnDocument) {
    const std::string text = "<PMML><GeneralRegressionModel>"
                             "<PPMatrix><PPCell parameterName=\"a\" value=\"1\"/></PPMatrix>"
                             "<PCovMatrix><PCovCell pRow=\"a\" pCol=\"a\" value=\"1\"/>"
                             "</PCovMatrix></GeneralRegressionModel></PMML>";
    const XmlTestDocument kept = XmlTestDocument::FromText(text);
    const std::vector<std::vector<double>> cells = {{1.0}};
    TableCells::Of(FirstTable(kept.Document())).KeepMemo({"key"}, cells);
    const auto memo = TableCells::Of(FirstTable(kept.Document())).Memo();
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->MadeFor({"key"}));
    EXPECT_FALSE(memo->MadeFor({"another key"}));
    EXPECT_EQ(memo->Cells(), cells);
    EXPECT_EQ(TableCells::Of(kept.Element("PPMatrix")).Memo(), nullptr);

    const XmlTestDocument again = XmlTestDocument::FromText(text);
    EXPECT_EQ(TableCells::Of(FirstTable(again.Document())).Memo(), nullptr);

    xercesc::XercesDOMParser plain;
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                      "plain");
    plain.parse(source);
    const TableCells built = TableCells::Of(FirstTable(plain.getDocument()));
    built.KeepMemo({"key"}, cells);
    EXPECT_EQ(built.Memo(), nullptr);
}
