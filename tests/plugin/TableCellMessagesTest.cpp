// The cells of the large tables are kept out of the DOM when the document is
// parsed with lines; a cell written with a namespace prefix is still built
// as a DOM element. Either way a refusal that names a cell gives the same
// text and the same line as when every cell was a DOM element.

#include "plugin/GiveMyTranslator.h"
#include "tests/plugin/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace reader_test;

namespace {

struct MessageRow {
    const char* name;
    Edits edits;
    const char* message;
};

// Every cell of the PPMatrix, ParamMatrix and PCovMatrix written q:Cell,
// with q bound to the document's own namespace.
std::string WithPrefixedCells(std::string text) {
    text = Edited(text, {{"<PMML ", "<PMML xmlns:q=\"http://www.dmg.org/PMML-4_3\" "}});
    for (const char* tag : {"<PPCell ", "<PCell ", "<PCovCell "}) {
        const std::string prefixed = std::string("<q:") + (tag + 1);
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at))
            text.replace(at, std::string(tag).size(), prefixed);
    }
    return text;
}

std::string RefusalWithLines(const std::string& text) {
    std::unique_ptr<ScoreTranslator> translator(GiveMyTranslator());
    const ParseOutcome outcome = Parse(text, *translator, true);
    return outcome.refusal.has_value() ? outcome.refusal->message : "(read without refusal)";
}

const std::string kCovCell = R"x(<PCovCell pRow="p1" pCol="p1" value="0.04"/>)x";
const std::string kMirrorCell = R"x(<PCovCell pRow="p1" pCol="(Constant)" value="0.01"/>)x";
const std::string kPPCell = R"x(<PPCell value="1" predictorName="x" parameterName="p1"/>)x";
const std::string kPCell = R"x(<PCell parameterName="p1" beta="2" df="1"/>)x";

} // namespace

TEST(TableCellMessagesTest, ARefusalNamesTheCellWithTheSameTextAndLineKeptOrBuilt) {
    const MessageRow rows[] = {
        {"PCovCell repeated",
         {{kCovCell, kCovCell + "\n      " + kCovCell}},
         "PCovCell for pRow 'p1' and pCol 'p1' is given twice: PCovCell (line 35) and PCovCell "
         "(line 36)."},
        {"PCovCell mirrored with another value",
         {{kMirrorCell,
           kMirrorCell + "\n      <PCovCell pRow=\"(Constant)\" pCol=\"p1\" value=\"0.02\"/>"}},
         "PCovCell for pRow '(Constant)' and pCol 'p1' is given twice: PCovCell (line 36) and "
         "PCovCell (line 37)."},
        {"PCovCell value not a number",
         {{kCovCell, R"x(<PCovCell pRow="p1" pCol="p1" value="0.0x4"/>)x"}},
         "Text '0.0x4' of value is not a number."},
        {"PCovCell without pCol",
         {{kCovCell, R"x(<PCovCell pRow="p1" value="0.04"/>)x"}},
         "Attribute 'pCol' of element PCovCell (line 35) is missing."},
        {"PCovCell of an unknown parameter",
         {{kCovCell, R"x(<PCovCell pRow="p1" pCol="p9" value="0.04"/>)x"}},
         "PCovCell (line 35) with pCol 'p9' and pRow 'p1' cannot be stored."},
        {"PCell among the PCovCells",
         {{kCovCell, R"x(<PCell parameterName="p1" beta="1"/>)x"}},
         "Unexpected element 'PCell (line 35)' in PCovMatrix; only PCovCell is allowed there."},
        {"PPCell without predictorName",
         {{kPPCell, R"x(<PPCell value="1" parameterName="p1"/>)x"}},
         "Attribute 'predictorName' of element PPCell (line 28) is missing."},
        {"PCell of an unknown parameter",
         {{kPCell, R"x(<PCell parameterName="p9" beta="2" df="1"/>)x"}},
         "PCell (line 31) with targetCategory 'LRdummy' and parameterName 'p9' cannot be stored."},
        {"PCell repeated",
         {{kPCell, kPCell + "\n      <PCell parameterName=\"p1\" beta=\"294\"/>"}},
         "PCell for parameterName 'p1' is given twice: PCell (line 31) and PCell (line 32)."},
    };
    const std::string fixture = Fixture("reader_linear_regression.pmml");
    for (const MessageRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = Edited(fixture, row.edits);
        EXPECT_EQ(RefusalWithLines(text), row.message);
        EXPECT_EQ(RefusalWithLines(WithPrefixedCells(text)), row.message);
    }
}
