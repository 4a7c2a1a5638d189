// Hostile documents through the real binary: each one is refused (or read
// harmlessly) quickly, in little memory, and nothing of the machine's files
// reaches the output.

#include "tests/cli/QuillonProcess.h"

#include <gtest/gtest.h>

#include <fstream>

using quillon::test::ProcessResult;
using quillon::test::RunQuillon;
using quillon::test::ScratchDirectory;

namespace {

const std::string kFixtures = QUILLON_SOURCE_DIR "/tests/cli/";

// Far above what reading any of these documents needs, far below what an
// unbounded expansion would take.
constexpr long kMemoryBoundKiB = 512 * 1024;

// A line of /etc/passwd that every Debian system has.
constexpr const char* kPasswdText = "root:x:0:0";

void ExpectRefused(const ProcessResult& result, const std::string& name) {
    EXPECT_EQ(result.exitCode, 2) << name << "\n" << result.err;
    EXPECT_EQ(result.err.rfind("error ", 0), 0u) << name << "\n" << result.err;
    EXPECT_EQ(result.out, "") << name;
    EXPECT_EQ(result.err.find(kPasswdText), std::string::npos) << name;
    EXPECT_LT(result.peakMemoryKiB, kMemoryBoundKiB) << name;
}

TEST(SafeXmlParserTest, RefusesHostileDocuments) {
    struct Row {
        const char* fixture;
        const char* reason; // what the message must name
    };
    const Row table[] = {
        {"safe_xml_parser_external_entity.pmml", "external entity"},
        {"safe_xml_parser_parameter_entity.pmml", "external entity"},
        {"safe_xml_parser_billion_laughs.pmml", "entity expansions"},
        {"safe_xml_parser_truncated.pmml", "safe_xml_parser_truncated.pmml:31:"},
        // Found by fuzzing: the parser's DOM fault escaped and the run ended
        // in a segmentation fault.
        {"safe_xml_parser_bad_xml_version.pmml", "version must be 1.0 or 1.1"},
    };
    for (const Row& row : table) {
        for (const char* command : {"check", "score"}) {
            ProcessResult result = RunQuillon({command, kFixtures + row.fixture});
            ExpectRefused(result, std::string(command) + " " + row.fixture);
            EXPECT_NE(result.err.find(row.reason), std::string::npos) << row.fixture << "\n"
                                                                      << result.err;
        }
    }
}

TEST(SafeXmlParserTest, RefusesTwoHundredThousandNestedElements) {
    ScratchDirectory scratch;
    std::string deep = "<PMML xmlns=\"http://www.dmg.org/PMML-4_3\" version=\"4.3\">";
    for (int i = 0; i < 200000; ++i)
        deep += "<Extension>";
    for (int i = 0; i < 200000; ++i)
        deep += "</Extension>";
    deep += "</PMML>";
    ProcessResult result = RunQuillon({"check", scratch.Write("deep.pmml", deep)});
    ExpectRefused(result, "deep.pmml");
    EXPECT_NE(result.err.find("nested"), std::string::npos) << result.err;
}

// Small on disk, large in memory or slow to build: each refused at once,
// naming the limit.
TEST(SafeXmlParserTest, RefusesDocumentsThatClaimTooMuch) {
    ScratchDirectory scratch;
    std::string attributes = "<PMML version=\"4.4\"><Header";
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + std::to_string(i) + "=\"1\"";
    attributes += "/></PMML>";
    const std::string bigEntity =
        "<?xml version=\"1.0\"?><!DOCTYPE PMML [<!ENTITY a \"" + std::string(1000000, 'x') +
        "\">]><PMML version=\"4.4\"><Header description=\"&a;&a;\"/></PMML>";
    std::string manyReferences = "<?xml version=\"1.0\"?><!DOCTYPE PMML [<!ENTITY a \"" +
                                 std::string(16000, 'x') + "\">]><PMML version=\"4.4\"><Header>";
    for (int i = 0; i < 100; ++i)
        manyReferences += "&a;";
    manyReferences += "</Header></PMML>";
    struct Row {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Row rows[] = {
        // Minutes to build the element's attribute map.
        {"attributes.pmml", attributes, "100000 attributes; more than 1000"},
        // 8.8 GB for a 1 MB document.
        {"big_entity.pmml", bigEntity, "the entity a holds 1000000 characters"},
        {"many_references.pmml", manyReferences, "expand to more than 1048576 characters"},
    };
    for (const Row& row : rows) {
        ProcessResult result = RunQuillon({"check", scratch.Write(row.name, row.text)});
        ExpectRefused(result, row.name);
        EXPECT_NE(result.err.find(row.reason), std::string::npos) << row.name << "\n" << result.err;
    }
}

TEST(SafeXmlParserTest, StopsReadingADocumentThatNeverEnds) {
    ProcessResult result = RunQuillon({"check", "/dev/zero"});
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find("the document has more than 268435456 bytes"), std::string::npos)
        << result.err;
    // The limit's bytes and their copy, nothing more.
    EXPECT_LT(result.peakMemoryKiB, 1024 * 1024);
}

TEST(SafeXmlParserTest, NeverLoadsAnExternalDtd) {
    // The DTD named is /etc/passwd: read, it would not even parse.
    ProcessResult result = RunQuillon({"check", kFixtures + "safe_xml_parser_external_dtd.pmml"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.find(kPasswdText), std::string::npos);
    EXPECT_EQ(result.err.find(kPasswdText), std::string::npos);
}

} // namespace
