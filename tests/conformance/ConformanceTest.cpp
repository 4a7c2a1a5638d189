// Scores every published document of the shared conformance set with the
// built tool and compares with the publishers' own outputs; every document
// of refused/ must be refused cleanly. A case whose model family this build
// does not score yet is reported as skipped with the tool's reason.

#include "tests/support/ConformanceSet.h"
#include "tests/support/CsvTable.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using QuillonTest::CsvTable;
using QuillonTest::ProcessResult;
using QuillonTest::ReadCsvFile;
using QuillonTest::RunProcess;

namespace {

const fs::path kConformanceDir = fs::path(QUILLON_SHARED_DIR) / "conformance";

// The reader's code for a document whose model family this build lacks.
constexpr long kFamilyUnavailable = QUILLON_FAMILY_UNAVAILABLE_CODE;

// One row of cases.csv. A number passes when it is within the larger of the two tolerances.
struct ScoredCase {
    std::string name;
    double relTol = 0;
    double absTol = 0;
    std::string predictedAs; // "text", "number", or empty when not compared
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ScoredCase& c, std::ostream* os) { *os << c.name; }

// Also runs while the parameterised tests are being registered, outside a test body, so a missing
// index gives an empty list and not an error.
std::vector<ScoredCase> LoadScoredCases() {
    std::vector<ScoredCase> cases;
    if (!fs::exists(kConformanceDir / "cases.csv"))
        return cases;
    CsvTable index = ReadCsvFile((kConformanceDir / "cases.csv").string());
    int name = index.Column("case"), rel = index.Column("rel_tol"), abs = index.Column("abs_tol"),
        pred = index.Column("predicted");
    for (const auto& row : index.rows)
        cases.push_back({row[name], std::stod(row[rel]), std::stod(row[abs]), row[pred]});
    return cases;
}

std::vector<std::string> LoadRefusedFiles() {
    std::vector<std::string> files;
    fs::path dir = kConformanceDir / "refused";
    if (!fs::exists(dir))
        return files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename() != "README.md")
            files.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting keeps the order of the tests the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

struct ToolError {
    long code = 0;
    std::string message;
};

// Splits "error <code>: <message>"; code 0 when stderr does not have that form.
ToolError ParseToolError(const std::string& err) {
    // The whole of stderr must match, and the dot does not cross a line break, so a message of
    // several lines yields code 0. For example, "error 12: bad field" with a final newline gives
    // 12 and "bad field".
    static const std::regex form(R"(^error (\d+): (.+)\n?$)");
    std::smatch m;
    if (!std::regex_match(err, m, form))
        return {};
    return {std::stol(m[1]), m[2]};
}

// Accepts the text only if the number uses all of it: "1.5" passes, while "", " 1.5", "+1.5" and
// "1.5x" do not. The result does not depend on the locale.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Test names may hold only letters, digits and underscores, so "a-b.c" becomes "a_b_c". Names that
// differ only in punctuation would collide, and GoogleTest rejects duplicate test names.
std::string SafeName(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return s;
}

// Without the set beside the project the parameterised tests below have no
// cases; this says so instead of passing silently.
TEST(ConformanceSetTest, TheIndexListsCasesAndRefusedDocuments) {
    QUILLON_SKIP_WITHOUT_CONFORMANCE_SET();
    EXPECT_FALSE(LoadScoredCases().empty());
    EXPECT_FALSE(LoadRefusedFiles().empty());
}

class ScoredCaseTest : public testing::TestWithParam<ScoredCase> {};

// Needs as many rows in got as in want, which the caller asserts first, since one index walks
// both. A failed ASSERT here leaves only this function, so the caller goes on to the next column.
void ExpectColumnMatches(const ScoredCase& c, const std::string& column, const CsvTable& want,
                         const CsvTable& got) {
    int w = want.Column(column), g = got.Column(column);
    ASSERT_GE(g, 0) << "output has no column " << column;
    bool asText = column == "predicted" && c.predictedAs == "text";
    int failures = 0;
    // Stops after five mismatches so that one wrong column does not flood the report.
    for (size_t r = 0; r < want.rows.size() && failures < 5; ++r) {
        const std::string& expected = want.rows[r][w];
        const std::string& actual = got.rows[r][g];
        // An empty expected cell requires an empty actual one; it is compared as text because it
        // would not parse as a number.
        if (asText || expected.empty()) {
            if (expected != actual) {
                ++failures;
                ADD_FAILURE() << column << " row " << r + 1 << ": want '" << expected << "', got '"
                              << actual << "'";
            }
            continue;
        }
        double e = 0, a = 0;
        ASSERT_TRUE(ParseNumber(expected, e)) << "expected.csv row " << r + 1 << ": " << expected;
        // With relTol 0.001 and absTol 0.01, an expected 200 allows a difference of 0.2, while an
        // expected 0 allows just the absolute 0.01. Actual text that is not a number counts as a
        // mismatch.
        if (!ParseNumber(actual, a) || std::fabs(a - e) > std::max(c.absTol, c.relTol * std::fabs(e))) {
            ++failures;
            ADD_FAILURE() << column << " row " << r + 1 << ": want " << expected << ", got '"
                          << actual << "'";
        }
    }
}

TEST_P(ScoredCaseTest, ScoresLikeThePublisher) {
    const ScoredCase& c = GetParam();
    fs::path dir = kConformanceDir / c.name;
    std::string model = (dir / "model.pmml").string();

    // Checking the model before scoring separates a family this build lacks, which skips the case,
    // from any other refusal, which fails it.
    ProcessResult check = RunProcess({QUILLON_BINARY, "check", model});
    ToolError refusal = ParseToolError(check.err);
    if (check.exitCode == 2 && refusal.code == kFamilyUnavailable)
        GTEST_SKIP() << "model family not built yet: " << refusal.message;
    ASSERT_EQ(check.exitCode, 0) << check.err;

    const quillon::test::ScratchDirectory scratch;
    const fs::path out = scratch.Path("conformance_" + SafeName(c.name) + ".csv");
    ProcessResult run =
        RunProcess({QUILLON_BINARY, "score", model, (dir / "input.csv").string(), "-o", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    CsvTable want = ReadCsvFile((dir / "expected.csv").string());
    CsvTable got = ReadCsvFile(out.string());
    ASSERT_EQ(got.rows.size(), want.rows.size());
    int status = got.Column("status");
    ASSERT_GE(status, 0);
    // A row with another status has no valid result to compare, so the test ends here with its row
    // number before the columns are looked at.
    for (size_t r = 0; r < got.rows.size(); ++r)
        ASSERT_EQ(got.rows[r][status], "0") << "row " << r + 1;
    // The publisher's header decides what is compared; further columns in the tool's output are
    // ignored.
    for (const auto& column : want.header)
        ExpectColumnMatches(c, column, want, got);
}

INSTANTIATE_TEST_SUITE_P(Published, ScoredCaseTest, testing::ValuesIn(LoadScoredCases()),
                         [](const auto& info) { return SafeName(info.param.name); });
// Without the conformance set the suite has no parameters, which GoogleTest would otherwise report
// as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScoredCaseTest);

// What refused/README.md fixes for each document: a reader code, or the
// words that the core library's message must name.
struct RefusalExpectation {
    std::string file;
    long code; // 0 when the code is the core library's own
    // Each of these must occur in the message, also when a code is given.
    std::vector<std::string> named;
};

// Looked up by exact file name. A document added to refused/ needs a row here, or its test fails.
const std::vector<RefusalExpectation>& RefusalExpectations() {
    static const std::vector<RefusalExpectation> table = {
        {"jpmml-evaluator_ContrastMatrixTest.pmml", 0, {"version", "PMML"}},
        {"jpmml_ContrastMatrixTest.pmml", 0, {"version", "PMML"}},
        {"knime_ModelEnsembleAuto.pmml", 0, {"GeneralRegressionModel", "PMML"}},
        {"knime_RegressionEnsembleAuto.pmml", 0, {"GeneralRegressionModel", "PMML"}},
        {"dmg_general_cox.xml", 260180, {"educ"}},
        {"dmg_general_cox_strata.xml", 260180, {"educ"}},
        {"pbl_CVDPoRT_male.xml", 0, {"version", "PMML"}},
        {"pbl_CVDPoRT_female.xml", 0, {"version", "PMML"}},
        {"pbl_MPoRT_male.xml", 0, {"version", "PMML"}},
        {"pbl_RESPECT.xml", 0, {"version", "PMML"}},
        {"pbl_DemPoRT-PUMF_male.xml", 0, {"version", "PMML"}},
    };
    return table;
}

class RefusedDocumentTest : public testing::TestWithParam<std::string> {};

// Both commands must refuse the document with exit code 2, an empty stdout and a well-formed error
// line. The code and words are then compared with the document's row in the table.
TEST_P(RefusedDocumentTest, IsRefusedWithAReaderError) {
    std::string path = (kConformanceDir / "refused" / GetParam()).string();
    for (const char* command : {"check", "score"}) {
        ProcessResult run = RunProcess({QUILLON_BINARY, command, path}, "/dev/null");
        ASSERT_EQ(run.exitCode, 2) << command << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << command << " wrote a result: " << run.out;
        ToolError refusal = ParseToolError(run.err);
        // Code 0 is what ParseToolError returns for text it cannot split, so this checks the form
        // of the message.
        ASSERT_NE(refusal.code, 0) << "stderr is not 'error <code>: <message>': " << run.err;

        auto it = std::find_if(RefusalExpectations().begin(), RefusalExpectations().end(),
                               [&](const auto& e) { return e.file == GetParam(); });
        ASSERT_NE(it, RefusalExpectations().end()) << "no expectation recorded for this document";
        // Applies only to rows that fix a reader code. Rows with code 0 are still held to their
        // words, whatever code the tool gave.
        if (it->code != 0 && refusal.code == kFamilyUnavailable) {
            // Refused before the step that names the fault: its family is not built yet.
            RecordProperty("refused_as_unavailable_family", refusal.message);
            continue;
        }
        if (it->code != 0) {
            EXPECT_EQ(refusal.code, it->code) << refusal.message;
        }
        for (const auto& word : it->named)
            EXPECT_NE(refusal.message.find(word), std::string::npos)
                << "message does not name " << word << ": " << refusal.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Published, RefusedDocumentTest, testing::ValuesIn(LoadRefusedFiles()),
                         [](const auto& info) { return SafeName(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RefusedDocumentTest);

} // namespace
