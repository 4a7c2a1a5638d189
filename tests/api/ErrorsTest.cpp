// Failures through the public C++ interface: each one an Error of the right
// kind that names what is at fault; hostile documents refused exactly as
// the command line refuses them.

#include "quillon/quillon.hpp"
#include "tests/api/ApiTestSupport.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using api_test::SourcePath;

namespace {

quillon::Error ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const quillon::Error& error) {
        return error;
    }
    ADD_FAILURE() << "no quillon::Error was thrown";
    return quillon::Error(quillon::Error::Kind::InvalidArgument, 0, "");
}

void ExpectError(const std::function<void()>& call, quillon::Error::Kind kind, long code,
                 const std::string& named) {
    const quillon::Error error = ErrorOf(call);
    EXPECT_EQ(error.GetKind(), kind) << error.what();
    EXPECT_EQ(error.Code(), code) << error.what();
    EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
}

// A model element nested deeper than any model document needs.
std::string DeeplyNestedDocument(const quillon::test::ScratchDirectory& scratch) {
    const std::string path = scratch.Path("api_deeply_nested.pmml");
    std::ofstream out(path);
    out << "<PMML xmlns=\"http://www.dmg.org/PMML-4_3\" version=\"4.3\">";
    for (int i = 0; i < 5000; ++i)
        out << "<Extension>";
    for (int i = 0; i < 5000; ++i)
        out << "</Extension>";
    out << "</PMML>\n";
    return path;
}

} // namespace

TEST(ErrorsTest, HostileDocumentsAreRefusedAsTheCommandLineRefusesThem) {
    const quillon::test::ScratchDirectory scratch;
    const std::string documents[] = {
        SourcePath("tests/cli/safe_xml_parser_external_entity.pmml"),
        SourcePath("tests/cli/safe_xml_parser_parameter_entity.pmml"),
        SourcePath("tests/cli/safe_xml_parser_billion_laughs.pmml"),
        SourcePath("tests/cli/safe_xml_parser_truncated.pmml"),
        SourcePath("tests/cli/safe_xml_parser_bad_xml_version.pmml"),
        // Endless: reading stops past the size limit.
        "/dev/zero",
        DeeplyNestedDocument(scratch),
    };
    for (const std::string& path : documents) {
        SCOPED_TRACE(path);
        const quillon::Error error = ErrorOf([&] { quillon::Model::FromFile(path); });
        EXPECT_EQ(error.GetKind(), quillon::Error::Kind::DocumentRefused);
        EXPECT_EQ(error.Code(), 260501);
        const api_test::CommandLineRun run = api_test::RunCommandLine({"check", path});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(api_test::CommandLineMessage(error), run.err);
        EXPECT_EQ(std::string(error.what()).find("root:x:0:0"), std::string::npos);
    }
}

TEST(ErrorsTest, RefusedDocumentsCarryTheReadersCodeAndMessage) {
    const std::string path = SourcePath("tests/cli/commands_unknown_model_type.pmml");
    const quillon::Error error = ErrorOf([&] { quillon::Model::FromFile(path); });
    EXPECT_EQ(error.GetKind(), quillon::Error::Kind::DocumentRefused);
    EXPECT_NE(error.Code(), 0);
    EXPECT_EQ(api_test::CommandLineMessage(error), api_test::RunCommandLine({"check", path}).err);
}

TEST(ErrorsTest, LoadingFailuresNameTheirInput) {
    ExpectError([] { quillon::Model::FromFile("/nonexistent/model.pmml"); },
                quillon::Error::Kind::InputOutput, 0, "/nonexistent/model.pmml");
    ExpectError([] { quillon::Model::FromString("<PMML", "half a document"); },
                quillon::Error::Kind::DocumentRefused, 260501, "half a document");
    quillon::LoadOptions options;
    options.plugin = "/nonexistent/libquillon_grm.so";
    ExpectError([&] { quillon::Model::FromFile(SourcePath("examples/linear.pmml"), options); },
                quillon::Error::Kind::InputOutput, 0, "/nonexistent/libquillon_grm.so");
}

TEST(ErrorsTest, WrongCallsAreInvalidArguments) {
    const std::vector<double> three{1, 2, 3};
    const std::vector<std::uint8_t> twoMasks{0, 0};
    ExpectError([&] { quillon::Batch(2).AddNumeric("x1", three); },
                quillon::Error::Kind::InvalidArgument, 0, "x1");
    ExpectError([&] { quillon::Batch(3).AddNumeric("x1", three, twoMasks); },
                quillon::Error::Kind::InvalidArgument, 0, "x1");

    quillon::Scorer scorer(quillon::Model::FromFile(SourcePath("examples/linear.pmml")));
    quillon::Batch twice(3);
    twice.AddNumeric("x1", three).AddNumeric("x1", three);
    ExpectError([&] { scorer.Score(twice); }, quillon::Error::Kind::InvalidArgument, 0, "x1");

    quillon::Batch cases(3);
    cases.AddNumeric("x1", three);
    const quillon::Results results = scorer.Score(cases);
    ExpectError([&] { results.Number("probability(a)"); }, quillon::Error::Kind::InvalidArgument, 0,
                "probability(a)");
    ExpectError([&] { results.Number(4); }, quillon::Error::Kind::InvalidArgument, 0, "4");
}
