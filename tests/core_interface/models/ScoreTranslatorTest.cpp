/*
 * Checks which encoding reaches a translator when the caller names none, and the switch for the
 * old vocabulary. The ParseFromTree that takes only a document picks the encoding and calls the
 * virtual one that takes both, where a probe subclass records it. Real documents are parsed with
 * Xerces, whose start and end frame the whole suite.
 */
#include "core_interface/models/ScoreTranslator.h"

#include <gtest/gtest.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <memory>
#include <string>

namespace {

// Records the encoding the translator interface hands on.
class EncodingProbe : public ScoreTranslator {
public:
    using ScoreTranslator::ParseFromTree;
    // Overriding this overload hides the others of that name, so the using declaration above is
    // needed to call the one without an encoding. Null is enough as a result, since only the
    // encoding is of interest.
    ScoreModel* ParseFromTree(xercesc::DOMDocument*, const std::string& encoding) override {
        seenEncoding = encoding;
        return nullptr;
    }
    std::string seenEncoding;
};

class ScoreTranslatorTest : public ::testing::Test {
protected:
    // Xerces must be initialized before the first parser is created and terminated only after the
    // last one is gone; the parsers are locals of a test, which ensures that.
    static void SetUpTestSuite() { xercesc::XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { xercesc::XMLPlatformUtils::Terminate(); }
};

TEST_F(ScoreTranslatorTest, DefaultEncodingIsTheParsersOrUtf8) {
    const struct {
        const char* name;
        std::string document;
        const char* encoding;
    } rows[] = {
        {"declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><PMML/>", "ISO-8859-1"},
        {"undeclared", "<PMML/>", "UTF-8"},
    };
    for (const auto& row : rows) {
        xercesc::XercesDOMParser parser;
        // The source reads the bytes of row.document in place, so the row has to outlive the
        // parsing.
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(row.document.data()),
                                          row.document.size(), "test");
        parser.parse(source);
        ASSERT_NE(parser.getDocument(), nullptr) << row.name;
        EncodingProbe probe;
        EXPECT_EQ(probe.ParseFromTree(parser.getDocument()), nullptr);
        EXPECT_EQ(probe.seenEncoding, row.encoding) << row.name;
    }
    EncodingProbe probe;
    // The cast selects the overload for a document pointer. Without a document there is no
    // encoding to ask for, and UTF-8 is used.
    probe.ParseFromTree(static_cast<xercesc::DOMDocument*>(nullptr));
    EXPECT_EQ(probe.seenEncoding, "UTF-8");
}

TEST_F(ScoreTranslatorTest, OldVocabularySupportIsOnByDefault) {
    EncodingProbe probe;
    EXPECT_TRUE(probe.GetSupportOldParser());
    probe.SetSupportOldParser(false);
    EXPECT_FALSE(probe.GetSupportOldParser());
}

} // namespace
