/*
 * Checks the helpers that describe where an element stands, for use in error messages, and that
 * collect its text. NameOf drops the prefix, AtLine gives the line as a ready-made suffix, and
 * both give an empty text when they have nothing to say, so a message can be put together without
 * testing first.
 */
#include "core_interface/xml/DomLocation.h"

#include "XmlTestDocument.h"
#include "core_interface/xml/BaseTranslator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DomLocationTest, NamesElementsWithoutTheirPrefix) {
    const XmlTestDocument doc =
        XmlTestDocument::FromText("<p:PMML xmlns:p='urn:x'>\n<p:Header/></p:PMML>");
    const xercesc::DOMElement* header = BaseTranslator::GetFirstChildElt(doc.Root());
    EXPECT_EQ(DomLocation::NameOf(doc.Root()), "PMML");
    EXPECT_EQ(DomLocation::NameOf(header), "Header");
    EXPECT_EQ(DomLocation::AtLine(header), " (line 2)");
    EXPECT_EQ(DomLocation::NameOf(nullptr), "");
    EXPECT_EQ(DomLocation::LocalName(nullptr), nullptr);
    EXPECT_EQ(DomLocation::AtLine(nullptr), "");
}

TEST(DomLocationTest, ADomWithoutNamespacesLosesThePrefixToo) {
    const XmlTestDocument doc = XmlTestDocument::FromText("<PMML/>");
    // Built by DOM level 1 calls, the element has no local name.
    xercesc::DOMElement* legacy = doc.Document()->createElement(u"p:DataField");
    doc.Root()->appendChild(legacy);
    EXPECT_EQ(legacy->getLocalName(), nullptr);
    EXPECT_EQ(DomLocation::NameOf(legacy), "DataField");
    // An element made by hand was never read from a text, so it has no line to report.
    EXPECT_EQ(DomLocation::AtLine(legacy), "");
    EXPECT_EQ(BaseTranslator::GetChildByTag(doc.Root(), "DataField"), legacy);
}

TEST(DomLocationTest, TextOfTakesTheElementsOwnTextOnly) {
    // The pieces are "1 ", the CDATA content "2", " 3" and " 5". The comment and the text of the
    // nested element are left out, so 9 and 4 must not appear.
    const XmlTestDocument doc =
        XmlTestDocument::FromText("<Array>1 <![CDATA[2]]><!-- 9 --> 3<Inner>4</Inner> 5</Array>");
    EXPECT_EQ(DomLocation::TextOf(doc.Root()), "1 2 3 5");
    EXPECT_EQ(DomLocation::TextOf(nullptr), "");
}

TEST(DomLocationTest, TextOfADeeplyNestedElementNeedsNoRecursion) {
    // Deep enough that a function calling itself once per level would be likely to run out of
    // stack.
    const int depth = 100000;
    std::string xml = "<Array>7";
    for (int i = 0; i < depth; ++i)
        xml += "<a>";
    for (int i = 0; i < depth; ++i)
        xml += "</a>";
    xml += "</Array>";
    const XmlTestDocument doc = XmlTestDocument::FromText(xml);
    EXPECT_EQ(DomLocation::TextOf(doc.Root()), "7");
}

} // namespace
