/*
 * Checks the helpers that translators use to read an XML document: finding elements and attributes
 * by name without regard to prefix or namespace, and turning their text into numbers and values.
 * The lookups come in two forms. The plain ones return null when nothing is found, while those
 * ending in Forced raise a refusal that names the missing item, its element and the line.
 * CatchRefusal runs a call and hands back the error it raised, so that code, message and
 * parameters can be examined.
 */
#include "core_interface/xml/BaseTranslator.h"

#include "CatchRefusal.h"
#include "XmlTestDocument.h"
#include "core_interface/errors/ErrorFormater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

using BT = BaseTranslator;
using Errors = ScoreContext::ErrorFormater;

// A PMML-like document written with a prefix, with the default namespace
// and with no namespace at all; the helpers must read all three alike.
const char* const kPrefixed = R"(<?xml version="1.0"?>
<p:PMML xmlns:p="http://www.dmg.org/PMML-4_3" p:version="4.3">
  <p:Header/>
  <!-- a comment between elements -->
  <p:DataDictionary>
    <p:DataField name="age" optype="continuous"/>
    <p:DataField name="" optype="categorical"/>
  </p:DataDictionary>
</p:PMML>)";
// The elements take the default namespace here, but the unprefixed version attribute does not,
// since in XML a default namespace never applies to attributes.
const char* const kDefault = R"(<?xml version="1.0"?>
<PMML xmlns="http://www.dmg.org/PMML-4_3" version="4.3">
  <Header/>
  <!-- a comment between elements -->
  <DataDictionary>
    <DataField name="age" optype="continuous"/>
    <DataField name="" optype="categorical"/>
  </DataDictionary>
</PMML>)";
// Same content without a namespace, so a lookup that insisted on the PMML namespace would find
// nothing.
const char* const kNoNamespace = R"(<?xml version="1.0"?>
<PMML version="4.3">
  <Header/>
  <!-- a comment between elements -->
  <DataDictionary>
    <DataField name="age" optype="continuous"/>
    <DataField name="" optype="categorical"/>
  </DataDictionary>
</PMML>)";

// The parameter is the document text, so each test of this suite runs once for every way of
// writing the namespace.
class DomHelpersTest : public testing::TestWithParam<const char*> {};

TEST_P(DomHelpersTest, ReadsElementsAndAttributesByLocalName) {
    const XmlTestDocument doc = XmlTestDocument::FromText(GetParam());
    const xercesc::DOMElement* root = doc.Root();
    EXPECT_EQ(BT::ToString(BT::GetAttribute(root, "version")), "4.3");
    EXPECT_EQ(BT::GetAttribute(root, "modelName"), nullptr);

    // The first child node of the root is the line break before Header. The helper has to step
    // over such text to reach an element.
    const xercesc::DOMElement* header = BT::GetFirstChildElt(root);
    ASSERT_NE(header, nullptr);
    // A DOM built without namespaces gives no local name, so the tag name takes its place.
    EXPECT_TRUE(BT::IsEqual(header->getLocalName() ? header->getLocalName() : header->getTagName(),
                            "Header"));
    // A comment and white space lie between the two elements and must not end the search.
    const xercesc::DOMElement* dictionary = BT::GetNextSiblingElt(header);
    EXPECT_EQ(dictionary, BT::GetChildByTag(root, "DataDictionary"));
    EXPECT_EQ(BT::GetNextSiblingElt(dictionary), nullptr);
    EXPECT_EQ(BT::GetChildByTag(root, "MiningSchema"), nullptr);

    const xercesc::DOMElement* first = BT::GetChildByTagForced(dictionary, "DataField");
    EXPECT_EQ(BT::ToString(BT::GetAttributeForced(first, "name")), "age");
    // An empty attribute is present, unlike an absent one.
    const xercesc::DOMElement* second = BT::GetNextSiblingElt(first);
    ASSERT_NE(BT::GetAttribute(second, "name"), nullptr);
    EXPECT_EQ(BT::ToString(BT::GetAttribute(second, "name")), "");

    // The fields are grandchildren of the root, so this search goes down through all levels,
    // unlike GetChildByTag, and lists its finds in document order.
    const xercesc::DOMNodeList* fields = BT::GetElementsByTagName(root, "DataField");
    ASSERT_NE(fields, nullptr);
    ASSERT_EQ(fields->getLength(), 2u);
    EXPECT_EQ(fields->item(0), first);
    EXPECT_EQ(fields->item(1), second);
}

INSTANTIATE_TEST_SUITE_P(Namespaces, DomHelpersTest,
                         testing::Values(kPrefixed, kDefault, kNoNamespace));

TEST(BaseTranslatorTest, UnprefixedAttributeWinsAndNamespaceDeclarationsAreNoAttributes) {
    // The prefixed version comes first in the text, so simply taking the first attribute with the
    // right local name could return "prefixed".
    const XmlTestDocument doc = XmlTestDocument::FromText(
        R"(<PMML xmlns="urn:a" xmlns:x="urn:x" x:version="prefixed" version="plain"/>)");
    EXPECT_EQ(BT::ToString(BT::GetAttribute(doc.Root(), "version")), "plain");
    EXPECT_EQ(BT::GetAttribute(doc.Root(), "xmlns"), nullptr);
    // The declaration xmlns:x has the local name x, so a lookup by local name alone would take it
    // for an attribute.
    EXPECT_EQ(BT::GetAttribute(doc.Root(), "x"), nullptr);
}

TEST(BaseTranslatorTest, NullNodesAndNamesFindNothing) {
    EXPECT_EQ(BT::GetAttribute(nullptr, "name"), nullptr);
    EXPECT_EQ(BT::GetChildByTag(nullptr, "DataField"), nullptr);
    EXPECT_EQ(BT::GetFirstChildElt(nullptr), nullptr);
    EXPECT_EQ(BT::GetNextSiblingElt(nullptr), nullptr);
    EXPECT_EQ(BT::GetElementsByTagName(nullptr, "DataField"), nullptr);
    const XmlTestDocument doc = XmlTestDocument::FromText("<PMML version='4.3'><Header/></PMML>");
    EXPECT_EQ(BT::GetAttribute(doc.Root(), nullptr), nullptr);
    EXPECT_EQ(BT::GetChildByTag(doc.Root(), nullptr), nullptr);
    EXPECT_EQ(BT::GetElementsByTagName(doc.Root(), nullptr), nullptr);
    // Even without a parent element the forced form raises its usual refusal for a missing child
    // instead of failing on the null pointer.
    const auto error = CatchRefusal([&] { BT::GetChildByTagForced(nullptr, "Header"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetErrorCode(), Errors::ERR_MISSING_CHILD);
}

TEST(BaseTranslatorTest, ForcedReadsNameWhatIsMissingWhereAndOnWhichLine) {
    const XmlTestDocument doc = XmlTestDocument::FromText(
        "<PMML xmlns='http://www.dmg.org/PMML-4_4'>\n  <Header/>\n</PMML>");
    const xercesc::DOMElement* header = BT::GetFirstChildElt(doc.Root());

    const auto attribute = CatchRefusal([&] { BT::GetAttributeForced(doc.Root(), "version"); });
    ASSERT_TRUE(attribute);
    EXPECT_EQ(attribute->GetErrorCode(), Errors::ERR_MISSING_ATTRIBUTE);
    EXPECT_EQ(attribute->GetMessage(), "Attribute 'version' of element PMML (line 1) is missing.");

    const auto child = CatchRefusal([&] { BT::GetChildByTagForced(header, "Application"); });
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetErrorCode(), Errors::ERR_MISSING_CHILD);
    EXPECT_EQ(child->GetMessage(), "Element Header (line 2) has no child element Application.");
}

TEST(BaseTranslatorTest, IsEqualComparesWholeNames) {
    // No document is parsed in this test, so it starts Xerces itself.
    XmlTestDocument::InitialiseXerces();
    // Values are UTF-16 and names UTF-8, so lengths differ for the same word: an o with umlaut is
    // one unit in the first and two bytes in the second. The literals are split before the final e
    // because a hex escape takes in every hex digit that follows it, and \x9fe would be a single,
    // too large number.
    const struct {
        const char16_t* value;
        const char* name;
        bool equal;
    } rows[] = {
        {u"DataField", "DataField", true},
        {u"DataField", "DataFields", false},
        {u"DataFields", "DataField", false},
        {u"datafield", "DataField", false},
        {u"", "", true},
        {u"", "x", false},
        {nullptr, "x", false},
        {u"gr\u00f6\u00dfe",
         "gr\xc3\xb6\xc3\x9f"
         "e",
         true},
        {u"grosse",
         "gr\xc3\xb6\xc3\x9f"
         "e",
         false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(BT::IsEqual(row.value, row.name), row.equal) << row.name;
    EXPECT_FALSE(BT::IsEqual(u"x", nullptr));
}

TEST(BaseTranslatorTest, VerifyDoubleTakesWholeNumbersOnly) {
    const double inf = std::numeric_limits<double>::infinity();
    // The table covers signs, a missing leading digit, exponents and blanks around the number. A
    // number too large for a double is accepted as infinity and one too small as zero. EXPECT_EQ
    // treats 0.0 and -0.0 as equal, so the sign of that zero is not checked.
    const struct {
        const char* text;
        double number;
    } accepted[] = {
        {"1", 1.0},
        {"-2.5", -2.5},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+3", 3.0},
        {"1e3", 1000.0},
        {"1.5E-2", 0.015},
        {" 7 ", 7.0},
        {"INF", inf},
        {"-INF", -inf},
        {"4.9e-324", 4.9e-324},
        {"1e400", inf},
        {"-1e-400", -0.0},
    };
    for (const auto& row : accepted)
        EXPECT_EQ(BT::VerifyDouble(row.text, "test"), row.number) << row.text;
    // Checked apart from the table because NaN equals nothing, itself included. The description of
    // the place may be left out, as here.
    EXPECT_TRUE(std::isnan(BT::VerifyDouble("NaN")));

    for (const char* text :
         {"", " ", "abc", "1,5", "1.5.2", "1e", "4.4.1", "0x10", "+-1", "1 2", "--1"}) {
        // The second argument does not affect the parsing. It only tells the user where the text
        // stood, and reappears in the message.
        const auto error = CatchRefusal([&] { BT::VerifyDouble(text, "beta of PCell"); });
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->GetErrorCode(), Errors::ERR_NOT_A_NUMBER) << text;
        EXPECT_EQ(error->GetMessage(),
                  "Text '" + std::string(text) + "' of beta of PCell is not a number.");
    }
}

TEST(BaseTranslatorTest, VerifyIntTakesWholeIntegersOnly) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, and the
    // minus sign is applied only after the literal has got its type.
    const struct {
        const char* text;
        int number;
    } accepted[] = {{"0", 0},
                    {"17", 17},
                    {"-3", -3},
                    {"+4", 4},
                    {" 5\n", 5},
                    {"2147483647", 2147483647},
                    {"-2147483648", -2147483647 - 1}};
    for (const auto& row : accepted)
        EXPECT_EQ(BT::VerifyInt(row.text), row.number) << row.text;

    // "1.0" and "1e2" are whole in value but not written as integers, so they are refused, and so
    // is 2147483648, one more than the largest int, rather than being wrapped or clamped.
    for (const char* text : {"", "1.0", "1e2", "abc", "2147483648", "+", "+-1", "1 2", "0x1"}) {
        const auto error = CatchRefusal([&] { BT::VerifyInt(text, "df of PCell"); });
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->GetErrorCode(), Errors::ERR_NOT_AN_INTEGER) << text;
        // The parameters hold the offending text and the place separately, in the order in which a
        // message would use them.
        EXPECT_EQ(error->GetParameters(), (std::vector<std::string>{text, "df of PCell"}));
    }
}

TEST(BaseTranslatorTest, ToStringGivesUtf8) {
    XmlTestDocument::InitialiseXerces();
    // The cast picks the overload for XML text, which a bare nullptr would not name. Null gives an
    // empty text, so a caller who must tell an absent attribute from an empty one has to test the
    // pointer first.
    EXPECT_EQ(BT::ToString(static_cast<const XMLCh*>(nullptr)), "");
    EXPECT_EQ(BT::ToString(u"age"), "age");
    // The last character lies beyond U+FFFF and takes two units in UTF-16. They must be joined
    // into one four-byte sequence, not converted one by one.
    EXPECT_EQ(BT::ToString(u"caf\u00e9 \U0001F600"), "caf\xc3\xa9 \xf0\x9f\x98\x80");
    EXPECT_EQ(BT::ToString(ScoreDictVar::ML_CONTINUOUS), "continuous");
    // The nominal level is spelled "categorical", the word that the optype attribute uses.
    EXPECT_EQ(BT::ToString(ScoreDictVar::ML_NOMINAL), "categorical");
    EXPECT_EQ(BT::ToString(ScoreDictVar::ML_ORDINAL), "ordinal");
}

TEST(BaseTranslatorTest, CarefullyMakeVarValueMakesTheFieldsKindOrNothing) {
    const ScoreDictVar number("x", ScoreDictVar::VAR_NUMERIC, ScoreDictVar::ML_CONTINUOUS);
    const ScoreDictVar text("s", ScoreDictVar::VAR_STRING, ScoreDictVar::ML_NOMINAL);
    // The caller owns the value that is returned, so it goes straight into a unique_ptr.
    std::unique_ptr<ScoreValue> made(BT::CarefullyMakeVarValue(&number, "2.5"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), ScoreValue::VAL_NUMERIC);
    EXPECT_EQ(made->GetDouble(), 2.5);
    // The same text becomes a text value here, because the type of the field decides the kind and
    // not the look of the text.
    made.reset(BT::CarefullyMakeVarValue(&text, "2.5"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), ScoreValue::VAL_STRING);
    // Text that does not suit a numeric field gives null and no refusal, so callers have to check
    // the result.
    EXPECT_EQ(BT::CarefullyMakeVarValue(&number, "two"), nullptr);
    EXPECT_EQ(BT::CarefullyMakeVarValue(nullptr, "2"), nullptr);
    XmlTestDocument::InitialiseXerces();
    made.reset(BT::CarefullyMakeVarValue(&number, u"-1.5"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDouble(), -1.5);
    EXPECT_EQ(BT::CarefullyMakeVarValue(&number, static_cast<const XMLCh*>(nullptr)), nullptr);
}

} // namespace
