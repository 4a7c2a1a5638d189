/*
 * Checks that text is transcoded to UTF-8 and that a translator replaces its transcoder on
 * request.
 */
#include "core_interface/xml/TarnTranscoder.h"

#include "TestTranslators.h"
#include "XmlTestDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(TarnTranscoderTest, GivesUtf8WhateverTheDocumentsEncoding) {
    XmlTestDocument::InitialiseXerces();
    for (const char* encoding : {"", "UTF-8", "ISO-8859-1", "UTF-16"}) {
        const TarnTranscoder transcoder(encoding);
        EXPECT_EQ(transcoder.GetEncodingName(), encoding);
        EXPECT_EQ(transcoder.transcodeTo(nullptr), "") << encoding;
        EXPECT_EQ(transcoder.transcodeTo(u""), "") << encoding;
        // Covers two-, three- and four-byte sequences; the last character is a surrogate pair in
        // the UTF-16 input. The expected literal is split because the letter e after \x9f would
        // otherwise be read as another hex digit.
        EXPECT_EQ(transcoder.transcodeTo(u"Gr\u00f6\u00dfe \u20ac\U0001F600"),
                  "Gr\xc3\xb6\xc3\x9f"
                  "e \xe2\x82\xac\xf0\x9f\x98\x80")
            << encoding;
    }
}

TEST(TarnTranscoderTest, EachParseGetsAFreshTranscoder) {
    XmlTestDocument::InitialiseXerces();
    TestPMMLTranslator translator;
    EXPECT_EQ(translator.GetTranscoder(), nullptr);
    translator.CreateTranscoder("ISO-8859-1");
    ASSERT_NE(translator.GetTranscoder(), nullptr);
    EXPECT_EQ(translator.GetTranscoder()->GetEncodingName(), "ISO-8859-1");
    // The second call must not keep ISO-8859-1 from the first, or one document's encoding would
    // carry into the next.
    translator.CreateTranscoder("");
    EXPECT_EQ(translator.GetTranscoder()->GetEncodingName(), "");
    EXPECT_EQ(translator.GetTranscoder()->transcodeTo(u"age"), "age");
}

} // namespace
