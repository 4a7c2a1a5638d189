#include "plugin/FirstOccurrences.h"

#include "model/PCovMatrix.h"
#include "model/RegressionModel.h"
#include "plugin/GiveMyTranslator.h"
#include "tests/plugin/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace reader_test;

namespace {

struct DuplicateRow {
    const char* name;
    const char* fixture;
    Edits edits;
    std::vector<std::string> parameters; // element, what for, first, second
};

ParseOutcome ParseWithLines(const std::string& text) {
    std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
    return Parse(text, *translator, true);
}

} // namespace

// A second entry for the same place would silently replace the first; the
// refusal names both elements by their lines.
TEST(FirstOccurrencesTest, ASecondEntryForTheSamePlaceIsRefusedNamingBothLines) {
    const DuplicateRow rows[] = {
        {"Parameter",
         "reader_linear_regression.pmml",
         {{R"x(<Parameter name="p1" label="x"/>)x",
           "<Parameter name=\"p1\" label=\"x\"/>\n      <Parameter name=\"p1\" label=\"z\"/>"}},
         {"Parameter", "name 'p1'", "Parameter (line 21)", "Parameter (line 22)"}},
        {"PCell of a model without categories",
         "reader_linear_regression.pmml",
         {{R"x(<PCell parameterName="p1" beta="2" df="1"/>)x",
           "<PCell parameterName=\"p1\" beta=\"2\" df=\"1\"/>\n      <PCell "
           "parameterName=\"p1\" beta=\"294\"/>"}},
         {"PCell", "parameterName 'p1'", "PCell (line 31)", "PCell (line 32)"}},
        {"PCell of one category",
         "reader_multinomial.pmml",
         {{R"x(<PCell targetCategory="high" parameterName="p0" beta="-1" df="1"/>)x",
           R"x(<PCell targetCategory="mid" parameterName="p1" beta="3"/>)x"}},
         {"PCell", "parameterName 'p1' and targetCategory 'mid'", "PCell (line 39)",
          "PCell (line 40)"}},
        {"PCovCell repeated",
         "reader_linear_regression.pmml",
         {{R"x(<PCovCell pRow="p1" pCol="p1" value="0.04"/>)x",
           "<PCovCell pRow=\"p1\" pCol=\"p1\" value=\"0.04\"/>\n      <PCovCell pRow=\"p1\" "
           "pCol=\"p1\" value=\"0.04\"/>"}},
         {"PCovCell", "pRow 'p1' and pCol 'p1'", "PCovCell (line 35)", "PCovCell (line 36)"}},
        {"PCovCell mirrored with another value",
         "reader_linear_regression.pmml",
         {{R"x(<PCovCell pRow="p1" pCol="(Constant)" value="0.01"/>)x",
           "<PCovCell pRow=\"p1\" pCol=\"(Constant)\" value=\"0.01\"/>\n      <PCovCell "
           "pRow=\"(Constant)\" pCol=\"p1\" value=\"0.02\"/>"}},
         {"PCovCell", "pRow '(Constant)' and pCol 'p1'", "PCovCell (line 36)",
          "PCovCell (line 37)"}},
    };
    for (const DuplicateRow& row : rows) {
        SCOPED_TRACE(row.name);
        const ParseOutcome outcome = ParseWithLines(Edited(Fixture(row.fixture), row.edits));
        ASSERT_TRUE(outcome.refusal.has_value());
        EXPECT_EQ(outcome.refusal->code, 260310) << outcome.refusal->message;
        EXPECT_EQ(outcome.refusal->parameters, row.parameters) << outcome.refusal->message;
    }
}

TEST(FirstOccurrencesTest, BothTrianglesOfTheCovarianceMatrixAreAccepted) {
    const ParseOutcome outcome = ParseWithLines(Edited(
        Fixture("reader_linear_regression.pmml"),
        {{R"x(<PCovCell pRow="p1" pCol="(Constant)" value="0.01"/>)x",
          R"x(<PCovCell pRow="p1" pCol="(Constant)" value="0.01"/><PCovCell pRow="(Constant)" pCol="p1" value="0.01"/>)x"}}));
    ASSERT_FALSE(outcome.refusal.has_value()) << outcome.refusal->message;
    const auto& model = static_cast<const MCQuillon_931::RegressionModel&>(*outcome.model);
    EXPECT_EQ(model.GetPCovMatrix()->GetCell("(Constant)", "p1"), 0.01);
}
