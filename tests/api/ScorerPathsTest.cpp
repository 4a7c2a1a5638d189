// The row plan against the per-case path: for the linear documents, their
// own cases and generated rows (zeros of both signs, huge, tiny and
// non-finite numbers, the system-missing number, absent cells, texts that
// are not plain decimals), scored both ways under each option set, must
// give the same results bit for bit: numbers, statuses, first invalid
// columns and tallies.

#include "api/ScorerPaths.h"
#include "quillon/quillon.hpp"
#include "tests/support/CsvTable.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLowest = std::numeric_limits<double>::lowest(); // system-missing

std::string SourcePath(const std::string& relative) {
    return std::string(QUILLON_SOURCE_DIR) + "/" + relative;
}

struct Document {
    const char* model;
    const char* cases; // under the source tree; empty: generated rows only
};

// Every linear regression document of the tests and the conformance cases;
// the derived-field ones never take the plan, and must say so by giving
// the same results.
const Document kDocuments[] = {
    {"examples/linear.pmml", "examples/cases.csv"},
    {"tests/api/scorer_paths_linear.pmml", ""},
    {"tests/api/scorer_paths_wide.pmml", ""},
    {"tests/api/scorer_paths_ppmatrix.pmml", ""},
    {"tests/api/scorer_paths_ppmatrix_square.pmml", ""},
    {"tests/support/linear_declared_x1.pmml", "examples/cases.csv"},
    {"../shared/conformance/dmg-regression/model.pmml",
     "../shared/conformance/dmg-regression/input.csv"},
    {"tests/derived/transformation_dictionary_lr.pmml",
     "tests/derived/transformation_dictionary_lr.csv"},
    {"tests/derived/local_transformations_lr.pmml", "tests/derived/local_transformations_lr.csv"},
};

struct Options {
    const char* name;
    quillon::ScoreOptions options;
};

quillon::ScoreOptions With(quillon::MissingPolicy policy, bool predictionOnly, bool validation) {
    quillon::ScoreOptions options;
    options.missingPolicy = policy;
    options.predictionOnly = predictionOnly;
    options.validation = validation;
    return options;
}

const Options kOptions[] = {
    {"defaults", {}},
    {"prediction only", With(quillon::MissingPolicy::ModelDefault, true, true)},
    {"no validation", With(quillon::MissingPolicy::ModelDefault, false, false)},
    {"missing", With(quillon::MissingPolicy::Missing, false, true)},
    {"status only", With(quillon::MissingPolicy::StatusOnly, false, true)},
    {"ignore", With(quillon::MissingPolicy::Ignore, false, false)},
};

// The columns of a Batch and the arrays they refer to.
class Columns {
public:
    explicit Columns(std::size_t rows) : batch_(rows) {}

    void AddNumbers(const std::string& name, std::vector<double> numbers,
                    std::vector<std::uint8_t> absent) {
        numbers_.push_back(std::move(numbers));
        absent_.push_back(std::move(absent));
        batch_.AddNumeric(name, numbers_.back(), absent_.back());
    }
    void AddTexts(const std::string& name, std::vector<std::string> texts,
                  std::vector<std::uint8_t> absent) {
        texts_.push_back(std::move(texts));
        views_.emplace_back(texts_.back().begin(), texts_.back().end());
        absent_.push_back(std::move(absent));
        batch_.AddText(name, views_.back(), absent_.back());
    }
    const quillon::Batch& Get() const { return batch_; }

private:
    std::deque<std::vector<double>> numbers_;
    std::deque<std::vector<std::string>> texts_;
    std::deque<std::vector<std::string_view>> views_;
    std::deque<std::vector<std::uint8_t>> absent_;
    quillon::Batch batch_;
};

Columns CasesOf(const QuillonTest::CsvTable& table) {
    Columns columns(table.rows.size());
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        std::vector<std::string> texts;
        for (const std::vector<std::string>& row : table.rows)
            texts.push_back(c < row.size() ? row[c] : "");
        columns.AddTexts(table.header[c], std::move(texts), {});
    }
    return columns;
}

std::string ShortestText(double x) {
    char buffer[32];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, end.ptr);
}

// Mostly ordinary numbers, and every value that must leave the plan or
// that the plan must get right: zeros, bounds of a clamped field, products
// that overflow the variance, non-finite and system-missing numbers.
class RowValues {
public:
    explicit RowValues(unsigned seed) : random_(seed) {}

    double Number() {
        static constexpr double kEdges[] = {0.0,    -0.0,   1.0,  -1.0,    5.0,   -7.0,
                                            1e155, -1e155, 1e300, -1e-300, 4.9e-324, kInf,
                                            -kInf, kNaN,   kLowest};
        if (std::uniform_int_distribution<int>(0, 9)(random_) != 0)
            return std::normal_distribution<double>(0.0, 3.0)(random_);
        return kEdges[std::uniform_int_distribution<std::size_t>(0, std::size(kEdges) - 1)(random_)];
    }
    std::string Text() {
        static const char* const kTexts[] = {"", "abc", "+1.5", " 2", "1e3", "-0", "0.000", "INF",
                                             "nan", "12.", "-.5", "NA"};
        if (std::uniform_int_distribution<int>(0, 14)(random_) != 0)
            return ShortestText(Number());
        return kTexts[std::uniform_int_distribution<std::size_t>(0, std::size(kTexts) - 1)(random_)];
    }
    std::uint8_t Absent() { return std::uniform_int_distribution<int>(0, 40)(random_) == 0; }

private:
    std::mt19937_64 random_;
};

// Generated rows for the model's inputs and its target (a column the
// model does not read must not change the tallies either).
Columns GeneratedRows(const quillon::Model& model, bool asText, unsigned seed) {
    // Past several blocks, with a part-filled one at the end.
    constexpr std::size_t kRows = 1500;
    RowValues values(seed);
    Columns columns(kRows);
    std::vector<std::string> names;
    for (const quillon::Field& field : model.Inputs())
        names.push_back(field.name);
    names.push_back(model.GetTarget().name);
    for (const std::string& name : names) {
        std::vector<std::uint8_t> absent(kRows);
        for (std::uint8_t& a : absent)
            a = values.Absent();
        if (asText) {
            std::vector<std::string> texts(kRows);
            for (std::string& text : texts)
                text = values.Text();
            columns.AddTexts(name, std::move(texts), std::move(absent));
        } else {
            std::vector<double> numbers(kRows);
            for (double& x : numbers)
                x = values.Number();
            columns.AddNumbers(name, std::move(numbers), std::move(absent));
        }
    }
    return columns;
}

class PerCasePath {
public:
    PerCasePath() { quillon::detail::EnablePlannedRows(false); }
    ~PerCasePath() { quillon::detail::EnablePlannedRows(true); }
    PerCasePath(const PerCasePath&) = delete;
    PerCasePath& operator=(const PerCasePath&) = delete;
};

void ExpectSameBits(const quillon::Results& planned, const quillon::Results& perCase) {
    ASSERT_EQ(planned.Rows(), perCase.Rows());
    ASSERT_EQ(planned.NumberColumns(), perCase.NumberColumns());
    for (std::size_t row = 0; row < planned.Rows(); ++row) {
        ASSERT_EQ(planned.Status()[row], perCase.Status()[row]) << "row " << row;
        ASSERT_EQ(planned.FirstInvalidColumn()[row], perCase.FirstInvalidColumn()[row])
            << "row " << row;
        for (std::size_t c = 0; c < planned.NumberColumns(); ++c)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(planned.Number(c)[row]),
                      std::bit_cast<std::uint64_t>(perCase.Number(c)[row]))
                << "row " << row << ", number column " << c << ": " << planned.Number(c)[row]
                << " against " << perCase.Number(c)[row];
    }
    ASSERT_EQ(planned.Tallies().size(), perCase.Tallies().size());
    for (std::size_t t = 0; t < planned.Tallies().size(); ++t) {
        const quillon::Results::ColumnTally& a = planned.Tallies()[t];
        const quillon::Results::ColumnTally& b = perCase.Tallies()[t];
        EXPECT_EQ(a.column, b.column);
        EXPECT_EQ(a.field, b.field);
        EXPECT_EQ(a.absent, b.absent) << a.field;
        EXPECT_EQ(a.invalid, b.invalid) << a.field;
        EXPECT_EQ(a.firstAbsentRow, b.firstAbsentRow) << a.field;
        EXPECT_EQ(a.firstInvalidRow, b.firstInvalidRow) << a.field;
    }
}

// The plan's rows written into arrays of the caller's, every cell set to
// what no scorer writes, so that one left unwritten shows.
class CallerArrays {
public:
    explicit CallerArrays(std::size_t rows)
        : numbers_(4, std::vector<double>(rows, -12345.678)), status_(rows, -99) {}
    quillon::ResultSpans Spans() {
        quillon::ResultSpans spans;
        for (std::vector<double>& column : numbers_)
            spans.numbers.emplace_back(column);
        spans.status = status_;
        return spans;
    }

private:
    std::vector<std::vector<double>> numbers_;
    std::vector<std::int64_t> status_;
};

// Both paths over the same cases, the plan's also into the caller's
// arrays; the plan's row count tells whether it ran.
std::size_t ExpectPathsAgree(const quillon::Model& model, const quillon::Batch& cases,
                             const quillon::ScoreOptions& options) {
    const std::size_t before = quillon::detail::PlannedRowsScored();
    const quillon::Results planned = quillon::Scorer(model, options).Score(cases);
    const std::size_t plannedRows = quillon::detail::PlannedRowsScored() - before;
    CallerArrays arrays(cases.Rows());
    quillon::Results intoArrays;
    quillon::Scorer(model, options).Score(cases, intoArrays, arrays.Spans());
    quillon::Results perCase;
    {
        const PerCasePath reference;
        perCase = quillon::Scorer(model, options).Score(cases);
    }
    ExpectSameBits(planned, perCase);
    ExpectSameBits(intoArrays, perCase);
    return plannedRows;
}

TEST(ScorerPathsTest, ThePlanGivesThePerCaseResultsBitForBit) {
    std::size_t plannedRows = 0;
    unsigned seed = 1;
    for (const Document& document : kDocuments) {
        const quillon::Model model = quillon::Model::FromFile(SourcePath(document.model));
        for (const Options& option : kOptions) {
            SCOPED_TRACE(std::string(document.model) + ", " + option.name);
            if (*document.cases != '\0') {
                const Columns cases = CasesOf(QuillonTest::ReadCsvFile(SourcePath(document.cases)));
                plannedRows += ExpectPathsAgree(model, cases.Get(), option.options);
            }
            for (const bool asText : {false, true}) {
                SCOPED_TRACE(asText ? "generated texts" : "generated numbers");
                const Columns rows = GeneratedRows(model, asText, seed++);
                plannedRows += ExpectPathsAgree(model, rows.Get(), option.options);
            }
        }
    }
    // Most generated rows are plain: the comparison must have covered the plan.
    EXPECT_GT(plannedRows, 10000u);
}

// Each document's plain rows take the plan, or none does where the model
// keeps every case on the per-case path.
TEST(ScorerPathsTest, OnlyQualifyingModelsTakeThePlan) {
    struct Case {
        const char* model;
        bool planned;
    };
    const Case kCases[] = {
        {"examples/linear.pmml", true},
        {"tests/api/scorer_paths_linear.pmml", true},
        {"tests/api/scorer_paths_wide.pmml", true},
        // Parameters without a "(Constant)": the design comes from the PPMatrix.
        {"../shared/conformance/dmg-regression/model.pmml", true},
        {"tests/api/scorer_paths_ppmatrix.pmml", true},
        {"tests/api/scorer_paths_ppmatrix_square.pmml", false},
        // x1 declares missing values: its values need the field's tests.
        {"tests/support/linear_declared_x1.pmml", false},
        {"tests/derived/transformation_dictionary_lr.pmml", false},
        {"tests/families/glr_model_r_lm.pmml", false},
    };
    for (const Case& c : kCases) {
        const quillon::Model model = quillon::Model::FromFile(SourcePath(c.model));
        const Columns rows = GeneratedRows(model, false, 7);
        const std::size_t planned = ExpectPathsAgree(model, rows.Get(), {});
        EXPECT_EQ(planned > 0, c.planned) << c.model;
    }
}

// The scorer_paths_wide.pmml layout with `covariates` covariates.
std::string WideLinearDocument(int covariates) {
    std::ostringstream fields, mining, parameters, predictors, cells, covariance, betas;
    const auto parameter = [](int k) { return k == 0 ? std::string("(Constant)") : "p" + std::to_string(k); };
    for (int k = 1; k <= covariates; ++k) {
        const std::string x = "x" + std::to_string(k);
        fields << "<DataField name=\"" << x << "\" optype=\"continuous\" dataType=\"double\"/>";
        mining << "<MiningField name=\"" << x << "\"/>";
        predictors << "<Predictor name=\"" << x << "\"/>";
        cells << "<PPCell value=\"1\" predictorName=\"" << x << "\" parameterName=\"p" << k << "\"/>";
    }
    for (int r = 0; r <= covariates; ++r) {
        parameters << "<Parameter name=\"" << parameter(r) << "\"/>";
        betas << "<PCell parameterName=\"" << parameter(r) << "\" beta=\"" << 0.01 * (r % 7 - 3) << "\"/>";
        for (int c = 0; c <= r; ++c)
            covariance << "<PCovCell pRow=\"" << parameter(r) << "\" pCol=\"" << parameter(c)
                       << "\" value=\"" << (r == c ? 0.05 : 0.001 * ((r + c) % 5 - 2)) << "\"/>";
    }
    return "<?xml version=\"1.0\"?><PMML xmlns=\"http://www.dmg.org/PMML-4_3\" version=\"4.3\">"
           "<DataDictionary><DataField name=\"y\" optype=\"continuous\" dataType=\"double\"/>" +
           fields.str() +
           "</DataDictionary><GeneralRegressionModel modelType=\"regression\" "
           "functionName=\"regression\" targetVariableName=\"y\" modelDF=\"990\"><MiningSchema>"
           "<MiningField name=\"y\" usageType=\"target\"/>" +
           mining.str() + "</MiningSchema><ParameterList>" + parameters.str() +
           "</ParameterList><CovariateList>" + predictors.str() + "</CovariateList><PPMatrix>" +
           cells.str() + "</PPMatrix><PCovMatrix>" + covariance.str() + "</PCovMatrix><ParamMatrix>" +
           betas.str() + "</ParamMatrix></GeneralRegressionModel></PMML>";
}

// Past the width whose rows the plan takes side by side, it takes one
// row's design at a time: the same bits either way.
TEST(ScorerPathsTest, WideDesignsGiveThePerCaseResultsBitForBit) {
    for (const int covariates : {63, 64, 65, 120}) {
        SCOPED_TRACE(std::to_string(covariates) + " covariates");
        const quillon::Model model = quillon::Model::FromString(WideLinearDocument(covariates));
        // Plain numbers, so that most rows take the plan, with a zero here
        // and there for the rows summed over their nonzero positions.
        constexpr std::size_t kRows = 1100;
        std::mt19937_64 random(29);
        Columns rows(kRows);
        for (const quillon::Field& field : model.Inputs()) {
            std::vector<double> numbers(kRows);
            for (std::size_t r = 0; r < kRows; ++r)
                numbers[r] = r % 97 == 0 ? 0.0 : std::normal_distribution<double>(0.0, 3.0)(random);
            rows.AddNumbers(field.name, std::move(numbers), {});
        }
        EXPECT_GT(ExpectPathsAgree(model, rows.Get(), {}), kRows / 2);
    }
}

TEST(ScorerPathsTest, ATracedRunKeepsThePerCasePath) {
    const quillon::Model model = quillon::Model::FromFile(SourcePath("examples/linear.pmml"));
    const Columns rows = GeneratedRows(model, false, 11);
    const quillon::test::ScratchDirectory scratch;
    const quillon::TraceFile trace(scratch.Path("scorer_paths_trace.txt"));
    EXPECT_EQ(ExpectPathsAgree(model, rows.Get(), {}), 0u);
}

} // namespace
