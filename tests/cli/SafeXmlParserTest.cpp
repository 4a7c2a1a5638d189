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

TEST(SafeXmlParserTest, NeverLoadsAnExternalDtd) {
    // The DTD named is /etc/passwd: read, it would not even parse.
    ProcessResult result = RunQuillon({"check", kFixtures + "safe_xml_parser_external_dtd.pmml"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.find(kPasswdText), std::string::npos);
    EXPECT_EQ(result.err.find(kPasswdText), std::string::npos);
}

} // namespace
