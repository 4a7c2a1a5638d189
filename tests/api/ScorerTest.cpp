// Scoring through the public C++ interface: every kind of result equal to
// the command line's on the same cases, absent values in every form, the
// options, and several threads giving what one gives.

#include "quillon/quillon.hpp"
#include "tests/api/ApiTestSupport.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

using api_test::SourcePath;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The status these tests expect for a row left unscored because a value the model needs is absent;
// a scored row has 0.
constexpr std::int64_t kMissingValueStatus = 90029;

// Reads the document again at each call, so two calls give unrelated models. A test about scorers
// that share a model keeps one Model in a variable instead.
quillon::Model LinearExample() {
    return quillon::Model::FromFile(SourcePath("examples/linear.pmml"));
}

// Both paths are relative to the source tree and go through SourcePath before use.
struct Fixture {
    const char* document;
    const char* cases;
};

// One of each result kind and family, with factors, offsets, strata and
// absent cells among their cases; RegressionModel documents of every
// normalization, regressions and classifications.
const Fixture kFixtures[] = {
    {"examples/linear.pmml", "examples/cases.csv"},
    {"tests/families/glr_model_r_lm.pmml", "tests/families/glr_model_r_cases.csv"},
    {"tests/families/gzlr_model_fitted_gamma_log.pmml",
     "tests/families/gzlr_model_fitted_gamma_log_input.csv"},
    {"tests/families/gzlr_model_fitted_poisson_offset.pmml",
     "tests/families/gzlr_model_fitted_poisson_offset_input.csv"},
    {"tests/families/gzlr_model_fitted_probit_binary.pmml",
     "tests/families/gzlr_model_fitted_probit_binary_input.csv"},
    {"tests/families/blr_model_fitted_glm.pmml", "tests/families/blr_model_fitted_glm_input.csv"},
    {"tests/families/mlr_model_fitted_multinom.pmml",
     "tests/families/mlr_model_fitted_multinom_input.csv"},
    {"tests/families/ordinal_model_fitted_logit_ordinal.pmml",
     "tests/families/ordinal_model_fitted_input.csv"},
    {"tests/families/ordinal_model_fitted_probit_ordinal_generalized_attributes.pmml",
     "tests/families/ordinal_model_fitted_input.csv"},
    {"tests/families/clr_model_fitted_clogit.pmml",
     "tests/families/clr_model_fitted_clogit_input.csv"},
    {"tests/families/cox_model_fitted_coxph_plain.pmml",
     "tests/families/cox_model_fitted_coxph_input.csv"},
    {"tests/families/cox_model_fitted_coxph_strata.pmml",
     "tests/families/cox_model_fitted_coxph_input.csv"},
    {"tests/regression_plugin/fitted/regression_model_fitted_lm.pmml",
     "tests/regression_plugin/fitted/regression_model_fitted_input.csv"},
    {"tests/regression_plugin/fitted/regression_model_fitted_exp.pmml",
     "tests/regression_plugin/fitted/regression_model_fitted_input.csv"},
    {"tests/regression_plugin/fitted/regression_model_fitted_logit.pmml",
     "tests/regression_plugin/fitted/regression_model_fitted_input.csv"},
    {"tests/regression_plugin/fitted/regression_model_fitted_probit.pmml",
     "tests/regression_plugin/fitted/regression_model_fitted_input.csv"},
    {"tests/regression_plugin/fitted/regression_model_fitted_cloglog.pmml",
     "tests/regression_plugin/fitted/regression_model_fitted_input.csv"},
    {"tests/regression_plugin/fitted/regression_model_fitted_loglog.pmml",
     "tests/regression_plugin/fitted/regression_model_fitted_input.csv"},
    {"tests/regression_plugin/fitted/regression_model_fitted_cauchit.pmml",
     "tests/regression_plugin/fitted/regression_model_fitted_input.csv"},
    {"tests/regression_plugin/fitted/regression_model_fitted_multinom.pmml",
     "tests/regression_plugin/fitted/regression_model_fitted_input.csv"},
    {"tests/regression_plugin/fitted/regression_model_fitted_binary_multinom.pmml",
     "tests/regression_plugin/fitted/regression_model_fitted_input.csv"},
    {"tests/regression_plugin/published/dmg_regression_linear.xml",
     "tests/regression_plugin/published/dmg_regression_linear.csv"},
    {"tests/regression_plugin/published/dmg_regression_polynomial.xml",
     "tests/regression_plugin/published/dmg_regression_polynomial.csv"},
    {"tests/regression_plugin/published/dmg_regression_interaction.xml",
     "tests/regression_plugin/published/dmg_regression_interaction.csv"},
    {"tests/regression_plugin/published/dmg_regression_logistic.xml",
     "tests/regression_plugin/published/dmg_regression_logistic.csv"},
    {"tests/regression_plugin/published/dmg_regression_multi_classes.xml",
     "tests/regression_plugin/published/dmg_regression_multi_classes.csv"},
};

// RegressionModel regression and classification on cases with absent,
// empty and invalid cells, where every option changes the results.
const Fixture kRegressionTableOptionFixtures[] = {
    {"tests/regression_plugin/fitted/regression_model_fitted_lm.pmml",
     "tests/api/scorer_regression_table_cases.csv"},
    {"tests/regression_plugin/fitted/regression_model_fitted_multinom.pmml",
     "tests/api/scorer_regression_table_cases.csv"},
};

} // namespace

// The command line runs once for a document, and its output is the reference for both forms of the
// same cases. One scorer takes both batches, so the second comparison also shows that the first
// call left nothing behind in it.
TEST(ScorerTest, EveryKindOfResultEqualsTheCommandLines) {
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.document);
        const QuillonTest::CsvTable cases = QuillonTest::ReadCsvFile(SourcePath(fixture.cases));
        const api_test::CommandLineRun run = api_test::RunCommandLine(
            {"score", SourcePath(fixture.document), SourcePath(fixture.cases)});
        // A failed run leaves no output worth comparing, so the test stops here and shows what the
        // command line wrote to its error stream.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The Model is a temporary that is gone before the first Score.
        quillon::Scorer scorer(quillon::Model::FromFile(SourcePath(fixture.document)));
        // Numbers as doubles, and every cell as its text.
        for (bool numbersAsText : {false, true}) {
            SCOPED_TRACE(numbersAsText ? "texts" : "numbers");
            api_test::CsvBatch batch(cases, numbersAsText);
            api_test::ExpectSameAsCommandLine(scorer.Score(batch.Get()), run.output);
        }
    }
}

TEST(ScorerTest, OptionsEqualTheCommandLinesFlags) {
    // The command line's flags and the options that must have the same effect. Rows of the table
    // differ from the defaults in one setting, so a mismatch points at that setting.
    struct Option {
        std::vector<std::string> flags;
        quillon::ScoreOptions options;
    };
    // Starts from default options and lets the given function change them in place, which keeps a
    // table row to one expression.
    auto with = [](auto set) {
        quillon::ScoreOptions options;
        set(options);
        return options;
    };
    // The defaults have no row here, since the test before this one runs the command line without
    // flags.
    const Option table[] = {
        {{"--prediction-only"}, with([](auto& o) { o.predictionOnly = true; })},
        {{"--no-validation"}, with([](auto& o) { o.validation = false; })},
        {{"--missing-policy", "substitute"},
         with([](auto& o) { o.missingPolicy = quillon::MissingPolicy::Substitute; })},
        {{"--missing-policy", "missing"},
         with([](auto& o) { o.missingPolicy = quillon::MissingPolicy::Missing; })},
        {{"--missing-policy", "status"},
         with([](auto& o) { o.missingPolicy = quillon::MissingPolicy::StatusOnly; })},
        {{"--missing-policy", "ignore"},
         with([](auto& o) { o.missingPolicy = quillon::MissingPolicy::Ignore; })},
    };
    // Chosen by position in kFixtures: 0 is the linear example, 6 the multinomial model, 7 the
    // ordinal logit and 11 the Cox model with strata. A fixture inserted ahead of these shifts the
    // choice to other documents without any error.
    const Fixture fixtures[] = {kFixtures[0],
                                kFixtures[6],
                                kFixtures[7],
                                kFixtures[11],
                                kRegressionTableOptionFixtures[0],
                                kRegressionTableOptionFixtures[1]};
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.document);
        // The model and the batch are shared by the six option rows, while the scorer is made anew
        // for each. A setting that stayed behind in the model would therefore show in the next
        // row.
        const quillon::Model model = quillon::Model::FromFile(SourcePath(fixture.document));
        const QuillonTest::CsvTable cases = QuillonTest::ReadCsvFile(SourcePath(fixture.cases));
        const api_test::CsvBatch batch(cases);
        for (const Option& option : table) {
            // A flag without a value has no second element to read.
            SCOPED_TRACE(option.flags.front() +
                         (option.flags.size() > 1 ? " " + option.flags[1] : ""));
            std::vector<std::string> arguments{"score", SourcePath(fixture.document),
                                               SourcePath(fixture.cases)};
            // The flags follow the two paths; a flag and its value are separate arguments.
            arguments.insert(arguments.end(), option.flags.begin(), option.flags.end());
            const api_test::CommandLineRun run = api_test::RunCommandLine(arguments);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            api_test::ExpectSameAsCommandLine(
                quillon::Scorer(model, option.options).Score(batch.Get()), run.output);
        }
    }
}

TEST(ScorerTest, LinearExampleByHand) {
    // y = 1.5 + 2 x1 - 0.5 x2; the third row's x2 is absent.
    const std::vector<double> x1{1, 0, 3.5};
    // The vectors stay in scope until scoring is done, because the columns of a Batch refer to the
    // caller's arrays.
    const std::vector<double> x2{2, 0, kNaN};
    quillon::Batch cases(3);
    // The model reads no column called "unknown"; its presence must not disturb the scoring.
    cases.AddNumeric("x1", x1).AddNumeric("x2", x2).AddNumeric("unknown", x1);
    quillon::Scorer scorer(LinearExample());
    const quillon::Results results = scorer.Score(cases);
    ASSERT_EQ(results.Rows(), 3u);
    // Row 0 is 1.5 + 2 * 1 - 0.5 * 2 = 2.5. The coefficients and values are exact in binary, so
    // the comparison can be exact.
    EXPECT_EQ(results.Number("predicted")[0], 2.5);
    EXPECT_EQ(results.Number("predicted")[1], 1.5);
    // Variance 0.25 at x = 0: the intercept's own.
    EXPECT_DOUBLE_EQ(results.Number("stddev")[1], 0.5);
    // The bounds must lie strictly on either side of the prediction; their exact values are not
    // checked here.
    EXPECT_LT(results.Number("ci_lower")[0], 2.5);
    EXPECT_GT(results.Number("ci_upper")[0], 2.5);
    EXPECT_EQ(results.Status()[0], 0);
    EXPECT_EQ(results.Status()[2], kMissingValueStatus);
    // A row that is not scored has NaN in its number columns, so a zero or a number left from
    // another row cannot pass for a result.
    for (std::size_t c = 0; c < results.NumberColumns(); ++c)
        EXPECT_TRUE(std::isnan(results.Number(c)[2])) << c;
}

TEST(ScorerTest, AbsentValuesInEveryForm) {
    const std::vector<double> x1{1, 1, 1, 1};
    const std::vector<double> x2{2, kNaN, 2, 2};
    // A nonzero mask entry makes its row absent whatever the number beside it: row 2 holds a
    // usable 2 in x2 and still counts as absent.
    const std::vector<std::uint8_t> mask{0, 0, 1, 0};
    const std::vector<std::string_view> texts{"1", "1", "1", ""};
    // One scorer takes three batches with different columns and column types, so the columns have
    // to be matched to the model's fields at each call.
    quillon::Scorer scorer(LinearExample());

    quillon::Batch byNumber(4);
    byNumber.AddNumeric("x1", x1).AddNumeric("x2", x2, mask);
    const quillon::Results fromNumbers = scorer.Score(byNumber);
    // Row 1 is absent through its NaN and row 2 through the mask; rows 0 and 3 are complete.
    EXPECT_EQ(std::vector<std::int64_t>(fromNumbers.Status().begin(), fromNumbers.Status().end()),
              (std::vector<std::int64_t>{0, kMissingValueStatus, kMissingValueStatus, 0}));

    quillon::Batch byText(4);
    // The numbers of x1 serve as x2 here, so the empty text in row 3 is the one absent cell of the
    // batch.
    byText.AddText("x1", texts).AddNumeric("x2", x1);
    const quillon::Results fromText = scorer.Score(byText);
    EXPECT_EQ(fromText.Status()[0], 0);
    EXPECT_EQ(fromText.Status()[3], kMissingValueStatus);

    // No column at all: absent in every row.
    quillon::Batch withoutX2(4);
    // The batch is accepted without the column; the lack of it shows in the row statuses and not
    // as an error from Score.
    withoutX2.AddNumeric("x1", x1);
    const quillon::Results withoutColumn = scorer.Score(withoutX2);
    for (std::int64_t status : withoutColumn.Status())
        EXPECT_EQ(status, kMissingValueStatus);
}

TEST(ScorerTest, OptionsChangeWhatIsFilled) {
    const std::vector<double> x1{1, 1};
    const std::vector<double> x2{2, kNaN};
    quillon::Batch cases(2);
    cases.AddNumeric("x1", x1).AddNumeric("x2", x2);

    quillon::ScoreOptions predictionOnly;
    predictionOnly.predictionOnly = true;
    const quillon::Results first = quillon::Scorer(LinearExample(), predictionOnly).Score(cases);
    EXPECT_EQ(first.Number("predicted")[0], 2.5);
    // Row 0 is complete and scored, so these NaN cells come from the option and not from a missing
    // value.
    EXPECT_TRUE(std::isnan(first.Number("stddev")[0]));
    EXPECT_TRUE(std::isnan(first.Number("ci_upper")[0]));

    // The example declares no replacement values, so substitution cannot
    // help; ignoring missing values scores the case.
    quillon::ScoreOptions ignore;
    // The tests on row 1 ask for status 0 and some number, without fixing which number an ignored
    // x2 leads to.
    ignore.missingPolicy = quillon::MissingPolicy::Ignore;
    const quillon::Results second = quillon::Scorer(LinearExample(), ignore).Score(cases);
    EXPECT_EQ(second.Status()[1], 0);
    EXPECT_FALSE(std::isnan(second.Number("predicted")[1]));

    // A scorer made later from the same model gets the model's own policy
    // back, not the earlier scorer's.
    const quillon::Model model = LinearExample();
    { quillon::Scorer(model, ignore).Score(cases); }
    EXPECT_EQ(quillon::Scorer(model).Score(cases).Status()[1], kMissingValueStatus);
}

TEST(ScorerTest, ResultsAreReusedAndAScorerOutlivesItsModel) {
    quillon::Results results;
    EXPECT_TRUE(results.Columns().empty());
    // The optional lets the scorer be declared outside the block in which the model lives and
    // dies.
    std::optional<quillon::Scorer> scorer;
    {
        const quillon::Model model = LinearExample();
        scorer.emplace(model);
    }
    const std::vector<double> x{1, 0};
    quillon::Batch cases(2);
    cases.AddNumeric("x1", x).AddNumeric("x2", x);
    // The second call has to replace what the first one wrote: the row count stays 2 and does not
    // grow to 4.
    scorer->Score(cases, results);
    scorer->Score(cases, results);
    EXPECT_EQ(results.Rows(), 2u);
    // x serves as both x1 and x2, so row 0 is 1.5 + 2 - 0.5 = 3.0 and row 1 is the intercept
    // alone.
    EXPECT_EQ(results.Number("predicted")[0], 3.0);
    EXPECT_EQ(results.Number("predicted")[1], 1.5);
}

// Scorers alive at once each need a model object of their own; they are
// made from the document read when the Model was, not from its file.
TEST(ScorerTest, ScorersNeverReadTheDocumentAgain) {
    // The test deletes the document it loads, so it works on a copy in a directory of its own and
    // leaves the example in place.
    const quillon::test::ScratchDirectory scratch;
    const std::filesystem::path copy = scratch.Path("api_scorers_read_once.pmml");
    std::filesystem::copy_file(SourcePath("examples/linear.pmml"), copy,
                               std::filesystem::copy_options::overwrite_existing);
    const quillon::Model model = quillon::Model::FromFile(copy.string());
    // The file has to go after the model is loaded and before the first scorer is made; a scorer
    // that turned to the path again would then fail.
    std::filesystem::remove(copy);
    const std::vector<double> x{1, 0};
    quillon::Batch cases(2);
    cases.AddNumeric("x1", x).AddNumeric("x2", x);
    // The vector keeps all three scorers alive together. Made and dropped one by one, they could
    // take turns with a single model object and the test would prove less.
    std::vector<quillon::Scorer> scorers;
    for (int i = 0; i < 3; ++i)
        scorers.emplace_back(model);
    for (quillon::Scorer& scorer : scorers) {
        const quillon::Results results = scorer.Score(cases);
        EXPECT_EQ(results.Number("predicted")[0], 3.0);
        EXPECT_EQ(results.Status()[1], 0);
    }
}

// Scores all rows in one call, then the same rows in four equal parts on four threads, and
// compares row by row. The threads share the const Model and the input arrays; the Scorer, the
// Batch and the Results belong to one thread alone.
TEST(ScorerTest, SeveralThreadsGiveWhatOneGives) {
    const quillon::Model model =
        quillon::Model::FromFile(SourcePath("tests/families/mlr_model_fitted_multinom.pmml"));
    const std::size_t rows = 20000;
    // The views in wool point into these strings, so the vector must stay unchanged until the last
    // thread is done. The empty text gives every fourth row an absent factor.
    std::vector<std::string> woolTexts{"A", "B", "", "C"};
    std::vector<std::string_view> wool(rows);
    std::vector<double> breaks(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        wool[i] = woolTexts[i % woolTexts.size()];
        breaks[i] = static_cast<double>(i % 70);
    }
    quillon::Batch all(rows);
    all.AddText("wool", wool).AddNumeric("breaks", breaks);
    const quillon::Results once = quillon::Scorer(model).Score(all);

    constexpr std::size_t kThreads = 4;
    // Sized before the threads start, so that a thread writes its own element and the vector never
    // moves its elements meanwhile.
    std::vector<quillon::Results> parts(kThreads);
    std::vector<std::thread> threads;
    // 20000 / 4 = 5000 leaves no remainder. With a row count that four does not divide, the last
    // rows would be scored by no thread and never compared.
    const std::size_t share = rows / kThreads;
    for (std::size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // t is captured by value because the loop goes on changing it while the thread runs.
            // The other names are captured by reference and outlive the threads, which are joined
            // below.
            quillon::Scorer scorer(model);
            quillon::Batch part(share);
            part.AddText("wool", std::span(wool).subspan(t * share, share))
                .AddNumeric("breaks", std::span(breaks).subspan(t * share, share));
            scorer.Score(part, parts[t]);
        });
    // Joining comes before the comparisons for two reasons: the parts are complete only then, and
    // a failed ASSERT returns from the test at once, where destroying a thread still joinable
    // would end the program.
    for (std::thread& thread : threads)
        thread.join();

    for (std::size_t t = 0; t < kThreads; ++t)
        for (std::size_t i = 0; i < share; ++i) {
            // Row i of part t is row t * 5000 + i of the whole batch: row 10 of part 2 is row
            // 10010.
            const std::size_t row = t * share + i;
            ASSERT_EQ(parts[t].Status()[i], once.Status()[row]) << row;
            ASSERT_EQ(parts[t].Categories()[i], once.Categories()[row]) << row;
            ASSERT_EQ(parts[t].CategoryIndex()[i], once.CategoryIndex()[row]) << row;
            for (std::size_t c = 0; c < once.NumberColumns(); ++c) {
                const double expected = once.Number(c)[row];
                const double got = parts[t].Number(c)[i];
                // NaN does not equal itself, so two empty cells need the second test. Here zeros
                // of different sign pass as equal, unlike in the bitwise comparison of
                // ExpectSameResults.
                ASSERT_TRUE(got == expected || (std::isnan(got) && std::isnan(expected))) << row;
            }
        }
}

// Per column: absent and invalid values with the first row of each, as the
// field's declarations decide them, whether the values come as numbers or
// as texts; per row the column of its first invalid value.
TEST(ScorerTest, TalliesCountAbsentAndInvalidValuesPerColumn) {
    const quillon::Model model =
        quillon::Model::FromFile(SourcePath("tests/support/linear_declared_x1.pmml"));
    // Rows: valid, outside the interval, declared missing, NaN, text.
    const std::vector<double> x1Numbers{1, 12, -999, kNaN, 1};
    // The same rows as texts, with the empty text in the place of NaN. Both forms have to give the
    // same tallies.
    const std::vector<std::string_view> x1Texts{"1", "12", "-999", "", "1"};
    const std::vector<std::string_view> x2{"2", "2", "2", "oops", ""};
    const std::vector<std::string_view> note{"a", "b", "c", "d", "e"};
    for (bool asText : {false, true}) {
        SCOPED_TRACE(asText ? "texts" : "numbers");
        quillon::Batch cases(5);
        // note goes first so that the batch's column numbers differ from the positions in the
        // tallies: x1 is column 1 but tally 0, and x2 is column 2 but tally 1.
        cases.AddText("note", note);
        if (asText)
            cases.AddText("x1", x1Texts);
        else
            cases.AddNumeric("x1", x1Numbers);
        cases.AddText("x2", x2);
        quillon::Scorer scorer(model);
        const quillon::Results results = scorer.Score(cases);
        const std::vector<quillon::Results::ColumnTally>& tallies = results.Tallies();
        ASSERT_EQ(tallies.size(), 2u) << "no field reads note";
        EXPECT_EQ(tallies[0].column, 1u);
        EXPECT_EQ(tallies[0].field, "x1");
        // The declared missing value in row 2 and the absent cell in row 3 count together as
        // absent; 12 in row 1 is the one invalid value.
        EXPECT_EQ(tallies[0].absent, 2u);
        EXPECT_EQ(tallies[0].firstAbsentRow, 2u);
        EXPECT_EQ(tallies[0].invalid, 1u);
        EXPECT_EQ(tallies[0].firstInvalidRow, 1u);
        EXPECT_EQ(tallies[1].column, 2u);
        EXPECT_EQ(tallies[1].absent, 1u);
        EXPECT_EQ(tallies[1].firstAbsentRow, 4u);
        // "oops" in row 3 is invalid because it is no number, while the empty text in row 4 is
        // absent.
        EXPECT_EQ(tallies[1].invalid, 1u);
        EXPECT_EQ(tallies[1].firstInvalidRow, 3u);
        // Column numbers are those of the batch, and -1 means that the row has no invalid value.
        // Absent values do not count: row 3 gives 2 for x2 although x1 is absent there, and row 4
        // gives -1.
        EXPECT_EQ(std::vector<std::int32_t>(results.FirstInvalidColumn().begin(),
                                            results.FirstInvalidColumn().end()),
                  (std::vector<std::int32_t>{-1, 1, -1, 2, -1}));
        // A second call starts its tallies afresh.
        EXPECT_EQ(scorer.Score(cases).Tallies()[0].absent, 2u);
    }
}

namespace {

// A model's result columns in arrays of the caller's, every cell set to a
// number no scorer writes, so that one left unwritten shows.
class CallerArrays {
public:
    // Makes one array for each number column, in the order of the model's outputs, and an index
    // array if there is a category column. Without one the index array stays empty, which is the
    // shape continuous results call for.
    CallerArrays(const quillon::Model& model, std::size_t rows)
        : status_(rows, kUnwrittenStatus) {
        for (const quillon::OutputColumn& column : model.Outputs())
            if (column.kind == quillon::ColumnKind::Number)
                numbers_.emplace_back(rows, kUnwrittenNumber);
            else if (column.kind == quillon::ColumnKind::Category)
                categoryIndex_.assign(rows, kUnwrittenIndex);
    }
    // The spans point into this object's vectors, so they are good for as long as it lives. A
    // caller may narrow them, and Untouched still looks at the whole arrays.
    quillon::ResultSpans Spans() {
        quillon::ResultSpans spans;
        for (std::vector<double>& column : numbers_)
            spans.numbers.emplace_back(column);
        spans.categoryIndex = categoryIndex_;
        spans.status = status_;
        return spans;
    }
    // True while no cell has been written, including cells beyond the spans that were handed out.
    // An index array that is empty passes.
    bool Untouched() const {
        auto all = [](const auto& cells, auto value) {
            return std::all_of(cells.begin(), cells.end(), [&](auto x) { return x == value; });
        };
        return all(status_, kUnwrittenStatus) && all(categoryIndex_, kUnwrittenIndex) &&
               std::all_of(numbers_.begin(), numbers_.end(),
                           [&](const auto& column) { return all(column, kUnwrittenNumber); });
    }

    // These have to be ordinary values that equal themselves: with NaN as the filler, the == in
    // Untouched would fail on cells nobody had written.
    static constexpr double kUnwrittenNumber = -12345.678;
    static constexpr std::int32_t kUnwrittenIndex = -77;
    static constexpr std::int64_t kUnwrittenStatus = -99;

private:
    std::vector<std::vector<double>> numbers_;
    std::vector<std::int32_t> categoryIndex_;
    std::vector<std::int64_t> status_;
};

// Every cell bit for bit, the texts, first invalid columns and tallies.
void ExpectSameResults(const quillon::Results& got, const quillon::Results& expected) {
    // The sizes are asserted first, since the loops below index both sides by the sizes of one.
    ASSERT_EQ(got.Rows(), expected.Rows());
    ASSERT_EQ(got.NumberColumns(), expected.NumberColumns());
    ASSERT_EQ(got.CategoryIndex().size(), expected.CategoryIndex().size());
    ASSERT_EQ(got.Categories().size(), expected.Categories().size());
    for (std::size_t row = 0; row < got.Rows(); ++row) {
        ASSERT_EQ(got.Status()[row], expected.Status()[row]) << "row " << row;
        ASSERT_EQ(got.FirstInvalidColumn()[row], expected.FirstInvalidColumn()[row]) << row;
        // Continuous results have no category cells in either array, so there is nothing to index.
        if (!expected.CategoryIndex().empty()) {
            ASSERT_EQ(got.CategoryIndex()[row], expected.CategoryIndex()[row]) << "row " << row;
            ASSERT_EQ(got.Categories()[row], expected.Categories()[row]) << "row " << row;
        }
        // Comparing the bits lets two NaN cells match if they are the same NaN, and tells 0.0 from
        // -0.0.
        for (std::size_t c = 0; c < got.NumberColumns(); ++c)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(got.Number(c)[row]),
                      std::bit_cast<std::uint64_t>(expected.Number(c)[row]))
                << "row " << row << ", number column " << c;
    }
    ASSERT_EQ(got.Tallies().size(), expected.Tallies().size());
    for (std::size_t t = 0; t < got.Tallies().size(); ++t) {
        EXPECT_EQ(got.Tallies()[t].absent, expected.Tallies()[t].absent);
        EXPECT_EQ(got.Tallies()[t].invalid, expected.Tallies()[t].invalid);
        EXPECT_EQ(got.Tallies()[t].firstAbsentRow, expected.Tallies()[t].firstAbsentRow);
        EXPECT_EQ(got.Tallies()[t].firstInvalidRow, expected.Tallies()[t].firstInvalidRow);
    }
}

// The Results read the caller's arrays, not copies of them.
void ExpectViews(const quillon::Results& results, const quillon::ResultSpans& spans) {
    // Equal cells would not be enough here, as a copy has them too; equal addresses show that the
    // Results look at the caller's memory.
    EXPECT_EQ(results.Status().data(), spans.status.data());
    EXPECT_EQ(results.CategoryIndex().data(), spans.categoryIndex.data());
    for (std::size_t c = 0; c < spans.numbers.size(); ++c)
        EXPECT_EQ(results.Number(c).data(), spans.numbers[c].data()) << c;
}

} // namespace

// Every kind of result, under every option, from numbers and from texts:
// the caller's arrays hold what the Results' own would, and a Results
// reused after it goes back to arrays of its own.
TEST(ScorerTest, ScoringIntoTheCallersArraysFillsThemAsTheResultsOwn) {
    std::vector<Fixture> fixtures(std::begin(kFixtures), std::end(kFixtures));
    fixtures.insert(fixtures.end(), std::begin(kRegressionTableOptionFixtures),
                    std::end(kRegressionTableOptionFixtures));
    // Set 0 keeps the defaults. The others change one setting each, so the number in the trace
    // names the setting at fault.
    std::vector<quillon::ScoreOptions> optionSets(6);
    optionSets[1].predictionOnly = true;
    optionSets[2].validation = false;
    optionSets[3].missingPolicy = quillon::MissingPolicy::Missing;
    optionSets[4].missingPolicy = quillon::MissingPolicy::StatusOnly;
    optionSets[5].missingPolicy = quillon::MissingPolicy::Ignore;
    for (const Fixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.document);
        const quillon::Model model = quillon::Model::FromFile(SourcePath(fixture.document));
        const QuillonTest::CsvTable table = QuillonTest::ReadCsvFile(SourcePath(fixture.cases));
        for (std::size_t o = 0; o < optionSets.size(); ++o)
            for (bool numbersAsText : {false, true}) {
                SCOPED_TRACE("option set " + std::to_string(o) + (numbersAsText ? ", texts" : ""));
                const api_test::CsvBatch cases(table, numbersAsText);
                quillon::Scorer scorer(model, optionSets[o]);
                // The reference is scored first, into arrays the Results own. The same scorer then
                // fills the caller's arrays and lastly goes back to owned ones, so all three
                // results come from one scorer and one batch.
                const quillon::Results own = scorer.Score(cases.Get());
                // New arrays for each combination start from the unwritten values again, so cells
                // filled under an earlier option set cannot hide a gap.
                CallerArrays arrays(model, cases.Get().Rows());
                const quillon::ResultSpans spans = arrays.Spans();
                quillon::Results viewing;
                scorer.Score(cases.Get(), viewing, spans);
                ExpectViews(viewing, spans);
                ExpectSameResults(viewing, own);
                // Without spans the reused Results must let go of the caller's arrays, or a later
                // call would write into memory that the caller may have freed. The arrays are
                // still alive at this point, so a new allocation cannot share their address by
                // chance.
                scorer.Score(cases.Get(), viewing);
                EXPECT_NE(viewing.Status().data(), spans.status.data());
                ExpectSameResults(viewing, own);
            }
    }
}

// A span too many, too few or of the wrong length is refused by name
// before anything is written, and the Results keep what they held.
TEST(ScorerTest, ResultSpansOfTheWrongShapeAreRefused) {
    // spoil turns correct spans into wrong ones in a single respect. It is a plain function
    // pointer, so the lambdas in the table cannot capture anything. message is a part of the error
    // text that names the span and both counts.
    struct Case {
        const char* name;
        const char* document;
        void (*spoil)(quillon::ResultSpans&);
        const char* message;
    };
    const char* linear = "examples/linear.pmml";
    const char* multinomial = "tests/families/mlr_model_fitted_multinom.pmml";
    // The linear results have four number columns, the third being ci_lower at index 2, so taking
    // one away gives 3 and adding one gives 5. The batch has three rows, and the wrong lengths are
    // 2, 4 and 0.
    const Case cases[] = {
        {"a numeric column too few", linear, [](auto& s) { s.numbers.pop_back(); },
         "3 numeric columns given, the results have 4"},
        {"a numeric column too many", linear,
         [](auto& s) { s.numbers.push_back(s.numbers.front()); },
         "5 numeric columns given, the results have 4"},
        {"a short numeric column", linear,
         [](auto& s) { s.numbers[2] = s.numbers[2].first(2); },
         "numeric column 2 (ci_lower) has 2 rows, the batch has 3"},
        {"a long status", linear,
         [](auto& s) { s.status = {s.status.data(), 4}; },
         "the status has 4 rows, the batch has 3"},
        {"a category index for continuous results", linear,
         [](auto& s) {
             // Static, because the span is read by Score after this lambda has returned.
             static std::int32_t spare[3];
             s.categoryIndex = spare;
         },
         "a category index given, but the results have no category column"},
        {"no category index for categorical results", multinomial,
         [](auto& s) { s.categoryIndex = {}; }, "the category index has 0 rows, the batch has 3"},
    };
    // One batch serves both documents: the linear one reads x1 and x2, the multinomial one wool
    // and breaks, and columns a model does not read are left alone.
    const std::vector<double> numbers{1, 2, 3};
    const std::vector<std::string_view> wool{"A", "B", "C"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const quillon::Model model = quillon::Model::FromFile(SourcePath(c.document));
        quillon::Batch batch(3);
        batch.AddNumeric("x1", numbers).AddNumeric("x2", numbers).AddNumeric("breaks", numbers);
        batch.AddText("wool", wool);
        quillon::Scorer scorer(model);
        // A good call first, so that the Results hold something the refused call could damage; the
        // copy is what they are compared with afterwards.
        quillon::Results results = scorer.Score(batch);
        const quillon::Results before = results;
        // One spare row, so that a span too long stays in the arrays.
        CallerArrays arrays(model, 4);
        quillon::ResultSpans spans = arrays.Spans();
        // Cutting the spans back to the batch's three rows makes them correct, so that spoil adds
        // the one fault under test.
        for (auto& column : spans.numbers)
            column = column.first(3);
        // An empty span has no first three elements to take, and asking for them would be
        // undefined behaviour.
        if (!spans.categoryIndex.empty())
            spans.categoryIndex = spans.categoryIndex.first(3);
        spans.status = spans.status.first(3);
        c.spoil(spans);
        try {
            scorer.Score(batch, results, spans);
            // Reached only when Score returns without throwing; otherwise a call that accepted the
            // spans would go unnoticed.
            ADD_FAILURE() << "not refused";
        } catch (const quillon::Error& error) {
            // The kind tells a wrong argument from a failure in scoring. An exception of an
            // unrelated type is not caught here and fails the test.
            EXPECT_EQ(error.GetKind(), quillon::Error::Kind::InvalidArgument);
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << error.what();
        }
        // Looks at whole arrays, so it also shows that the correctly shaped spans were not filled
        // before the wrong one was found.
        EXPECT_TRUE(arrays.Untouched());
        ExpectSameResults(results, before);
    }
}
