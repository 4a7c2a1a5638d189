/*
 * Parses small XML texts and checks the line number kept for their elements. The texts go through
 * XmlTestDocument, elements are reached with BaseTranslator's child and sibling steps, and LineOf
 * is then asked for their line. Lines count from 1, so 0 is free to mean that no line is known.
 */
#include "core_interface/xml/LineTrackingDOMParser.h"

#include "XmlTestDocument.h"
#include "core_interface/xml/BaseTranslator.h"

#include <gtest/gtest.h>

namespace {

using BT = BaseTranslator;

TEST(LineTrackingDOMParserTest, RecordsTheLineOfEachStartTag) {
    const XmlTestDocument doc = XmlTestDocument::FromText("<?xml version='1.0'?>\n"
                                                          "<PMML xmlns='urn:x'>\n"
                                                          "  <Empty/>\n"
                                                          "\n"
                                                          "  <Full>text\n"
                                                          "    <Inner a='1'\n"
                                                          "           b='2'/>\n"
                                                          "  </Full>\n"
                                                          "</PMML>\n");
    const xercesc::DOMElement* empty = BT::GetFirstChildElt(doc.Root());
    const xercesc::DOMElement* full = BT::GetNextSiblingElt(empty);
    const xercesc::DOMElement* inner = BT::GetFirstChildElt(full);
    EXPECT_EQ(LineTrackingDOMParser::LineOf(doc.Root()), 2u);
    EXPECT_EQ(LineTrackingDOMParser::LineOf(empty), 3u);
    EXPECT_EQ(LineTrackingDOMParser::LineOf(full), 5u);
    // The line where the start tag ends.
    EXPECT_EQ(LineTrackingDOMParser::LineOf(inner), 7u);
}

TEST(LineTrackingDOMParserTest, EachLiveDocumentKeepsItsOwnLines) {
    const XmlTestDocument first = XmlTestDocument::FromText("<PMML>\n<A/>\n</PMML>\n");
    const XmlTestDocument second = XmlTestDocument::FromText("\n\n<PMML><A/>\n\n<B/></PMML>\n");
    const xercesc::DOMElement* firstA = BT::GetFirstChildElt(first.Root());
    const xercesc::DOMElement* secondA = BT::GetFirstChildElt(second.Root());
    EXPECT_EQ(LineTrackingDOMParser::LineOf(first.Root()), 1u);
    EXPECT_EQ(LineTrackingDOMParser::LineOf(firstA), 2u);
    EXPECT_EQ(LineTrackingDOMParser::LineOf(second.Root()), 3u);
    EXPECT_EQ(LineTrackingDOMParser::LineOf(secondA), 3u);
    EXPECT_EQ(LineTrackingDOMParser::LineOf(BT::GetNextSiblingElt(secondA)), 5u);
}

TEST(LineTrackingDOMParserTest, NodesWithoutARecordedLineGiveZero) {
    const XmlTestDocument doc = XmlTestDocument::FromText("<PMML>text</PMML>");
    EXPECT_EQ(LineTrackingDOMParser::LineOf(nullptr), 0u);
    EXPECT_EQ(LineTrackingDOMParser::LineOf(doc.Root()->getFirstChild()), 0u);
    // An element created after parsing has no start tag in the text, so appending it gives it no
    // line.
    xercesc::DOMElement* added = doc.Document()->createElement(u"Added");
    doc.Root()->appendChild(added);
    EXPECT_EQ(LineTrackingDOMParser::LineOf(added), 0u);
}

} // namespace
