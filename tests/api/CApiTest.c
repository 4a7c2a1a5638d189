/* The C interface from C: loading, introspection, scoring of each result
 * kind with absent values, and errors returned as statuses. Exits 1 after
 * naming every check that failed. */

#include "quillon/quillon.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* Shared by CHECK and ok(), and turned into the exit code by main. */
static int failures = 0;

/* A failed check is printed and counted, but the test goes on, so code after it still runs. The
   do/while makes the macro one statement, usable in an if without braces. */
#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition);                \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

/* A call expected to work: its status is NULL, else the message is shown. */
static int ok(quillon_status* status, int line) {
    /* Returning 1 or 0 lets a caller skip the checks that make sense only after a successful call.
       A failure's status is freed here, so callers of OK have nothing to free. */
    if (status == NULL)
        return 1;
    fprintf(stderr, "line %d: error %ld: %s\n", line, quillon_status_code(status),
            quillon_status_message(status));
    quillon_status_free(status);
    ++failures;
    return 0;
}
/* A macro, so that __LINE__ is the line of the call under test and not one inside ok(). */
#define OK(call) ok((call), __LINE__)

/* Gives NULL after a failed load, which OK has already counted; callers then return early.
   Otherwise the caller frees the model. */
static quillon_model* load(const char* relative) {
    char path[1024];
    quillon_model* model = NULL;
    snprintf(path, sizeof path, "%s/%s", QUILLON_SOURCE_DIR, relative);
    OK(quillon_model_load_file(path, NULL, &model));
    return model;
}

/* Checks what the model says of itself, then scores the same four rows twice: into arrays of the
   library and into arrays of the caller. */
static void linear_regression(void) {
    quillon_model* model = load("examples/linear.pmml");
    if (model == NULL)
        return;
    quillon_family family;
    const char* link = NULL;
    const char* target = NULL;
    size_t count = 0;
    quillon_field_info field;
    OK(quillon_model_family(model, &family));
    CHECK(family == QUILLON_LINEAR_REGRESSION);
    CHECK(strcmp(quillon_family_name(family), "linear regression") == 0);
    OK(quillon_model_link(model, &link));
    CHECK(strcmp(link, "identity") == 0);
    /* The outputs a caller does not want are passed as NULL. */
    OK(quillon_model_target(model, &target, NULL, NULL));
    CHECK(strcmp(target, "y") == 0);
    OK(quillon_model_input_count(model, &count));
    CHECK(count == 2);
    /* Inputs are numbered from 0, so 1 is the second one, x2. */
    OK(quillon_model_input(model, 1, &field));
    CHECK(strcmp(field.name, "x2") == 0 && field.type == QUILLON_NUMBER &&
          field.role == QUILLON_ROLE_COVARIATE);
    OK(quillon_model_output_count(model, &count));
    CHECK(count == 5);

    /* Row 0 is complete and row 1 has both covariates at 0. Row 2 lacks x1 through its flag in
       absent, whatever the 3.5 there says, and row 3 lacks x2 through NAN. The two ways of marking
       an absent number are thus both covered. */
    const double x1[] = {1, 0, 3.5, 2};
    const double x2[] = {2, 0, -1, NAN};
    const uint8_t absent[] = {0, 0, 1, 0};
    quillon_batch* batch = NULL;
    quillon_scorer* scorer = NULL;
    quillon_results* results = NULL;
    OK(quillon_batch_new(4, &batch));
    OK(quillon_batch_add_numeric(batch, "x1", x1, absent));
    /* With NULL for the flags, only NAN marks an absent value. */
    OK(quillon_batch_add_numeric(batch, "x2", x2, NULL));
    OK(quillon_scorer_new(model, NULL, &scorer));
    /* The scorer keeps what it needs of the model. */
    quillon_model_free(model);
    OK(quillon_results_new(&results));
    if (OK(quillon_scorer_score(scorer, batch, results))) {
        const double* predicted = NULL;
        const double* stddev = NULL;
        const int64_t* status = NULL;
        size_t rows = 0;
        OK(quillon_results_rows(results, &rows));
        CHECK(rows == 4);
        OK(quillon_results_number(results, "predicted", &predicted));
        OK(quillon_results_number(results, "stddev", &stddev));
        OK(quillon_results_status(results, &status));
        /* Exact comparison is meant here: 2.5 and 1.5 have exact binary forms. The standard error
           below is given a tolerance instead. */
        CHECK(predicted[0] == 2.5 && predicted[1] == 1.5);
        CHECK(fabs(stddev[1] - 0.5) < 1e-15);
        /* 90029 is the status for a predictor value that is absent or invalid; rows 2 and 3 get
           it, and their numbers are NaN. */
        CHECK(status[0] == 0 && status[2] == 90029 && status[3] == 90029);
        CHECK(isnan(predicted[2]) && isnan(stddev[3]));
    }
    /* Into the caller's arrays: the same numbers, and the results give
     * those arrays; a column too few is refused. */
    {
        /* One array of four rows per number column. The model has five outputs: four go here and
           the status goes to codes. */
        double cells[4][4];
        double* columns[4] = {cells[0], cells[1], cells[2], cells[3]};
        /* Starts at -1, a value no checked row ends with, so that an untouched array can be told
           from a written one. */
        int64_t codes[4] = {-1, -1, -1, -1};
        const double* predicted = NULL;
        const int64_t* status = NULL;
        /* Only 3 columns are announced, one too few. */
        quillon_status* refused =
            quillon_scorer_score_into(scorer, batch, results, columns, 3, NULL, codes);
        CHECK(refused != NULL && quillon_status_kind(refused) == QUILLON_INVALID_ARGUMENT);
        /* The refused call must not have written any status. */
        CHECK(codes[0] == -1);
        quillon_status_free(refused);
        if (OK(quillon_scorer_score_into(scorer, batch, results, columns, 4, NULL, codes))) {
            OK(quillon_results_number(results, "predicted", &predicted));
            OK(quillon_results_status(results, &status));
            /* Pointers are compared, not values: the results must give out the caller's own arrays
               rather than copies. */
            CHECK(predicted == cells[0] && status == codes);
            /* cells is indexed by column, then row: cells[1][1] is the standard error of row 1,
               the 0.5 seen above. */
            CHECK(cells[0][0] == 2.5 && cells[0][1] == 1.5 && fabs(cells[1][1] - 0.5) < 1e-15);
            CHECK(codes[0] == 0 && codes[2] == 90029 && isnan(cells[3][2]));
        }
    }
    /* The results were last pointed at cells and codes, whose block has ended, so from here on
       they may only be freed, not read. */
    quillon_results_free(results);
    quillon_scorer_free(scorer);
    quillon_batch_free(batch);
}

/* Scores a model with a categorical target and checks relations between probability, confidence
   and predicted category, not fixed numbers. */
static void categorical(void) {
    quillon_model* model = load("tests/families/mlr_model_fitted_multinom.pmml");
    if (model == NULL)
        return;
    quillon_result_kind kind;
    size_t categories = 0;
    const char* first = NULL;
    OK(quillon_model_result_kind(model, &kind));
    CHECK(kind == QUILLON_CATEGORICAL);
    OK(quillon_model_target(model, NULL, NULL, &categories));
    CHECK(categories >= 2);
    /* The name of category 0 is needed after scoring to build a column name, and the model is kept
       until the end of this test. */
    OK(quillon_model_target_category(model, 0, &first));

    /* The NULL in row 1 is an absent text. The lengths give the number of characters of each text,
       with 0 for the absent one. */
    const char* wool[] = {"A", NULL, "B"};
    const size_t lengths[] = {1, 0, 1};
    const double breaks[] = {26, 30, 54};
    quillon_batch* batch = NULL;
    quillon_scorer* scorer = NULL;
    quillon_results* results = NULL;
    OK(quillon_batch_new(3, &batch));
    OK(quillon_batch_add_text(batch, "wool", wool, lengths, NULL));
    OK(quillon_batch_add_numeric(batch, "breaks", breaks, NULL));
    OK(quillon_scorer_new(model, NULL, &scorer));
    OK(quillon_results_new(&results));
    if (OK(quillon_scorer_score(scorer, batch, results))) {
        char column[256];
        const double* probability = NULL;
        const double* confidence = NULL;
        const int32_t* index = NULL;
        const int64_t* status = NULL;
        const char* predicted = NULL;
        /* Probability columns are named after their category: for a category "a" the name is
           "probability(a)". */
        snprintf(column, sizeof column, "probability(%s)", first);
        OK(quillon_results_number(results, column, &probability));
        OK(quillon_results_number(results, "confidence", &confidence));
        OK(quillon_results_category_index(results, &index));
        OK(quillon_results_status(results, &status));
        OK(quillon_results_category(results, 0, &predicted));
        /* Rows 0 and 2 have both predictors and must be scored. The status of row 1, without wool,
           is not checked here. */
        CHECK(status[0] == 0 && status[2] == 0);
        CHECK(probability[0] > 0 && probability[0] < 1);
        /* If category 0 is the one predicted for row 0, its confidence may not be below the
           probability of category 0; if another is predicted, the second half makes the check
           pass. */
        CHECK(confidence[0] >= probability[0] || index[0] != 0);
        /* The cast is made only after the index is known not to be negative. */
        CHECK(index[0] >= 0 && (size_t)index[0] < categories);
        CHECK(predicted != NULL && strlen(predicted) > 0);
    }
    quillon_results_free(results);
    quillon_scorer_free(scorer);
    quillon_batch_free(batch);
    quillon_model_free(model);
}

/* Only the output names are looked at, no rows are scored: output 1, the second column, must be
   the cumulative hazard under this name. */
static void survival(void) {
    quillon_model* model = load("tests/families/cox_model_fitted_coxph_plain.pmml");
    if (model == NULL)
        return;
    const char* name = NULL;
    OK(quillon_model_output(model, 1, &name, NULL));
    CHECK(strcmp(name, "cumhazard") == 0);
    quillon_model_free(model);
}

/* A RegressionModel document: its own family, its normalization as the
 * link, a prediction without standard error or interval. */
static void regression_table(void) {
    quillon_model* model = load("tests/regression_plugin/fitted/regression_model_fitted_lm.pmml");
    if (model == NULL)
        return;
    quillon_family family;
    const char* link = NULL;
    OK(quillon_model_family(model, &family));
    CHECK(family == QUILLON_REGRESSION_TABLE);
    CHECK(strcmp(quillon_family_name(family), "regression table") == 0);
    OK(quillon_model_link(model, &link));
    /* A document without normalization reports the link "none", where the linear model above
       reports "identity". */
    CHECK(strcmp(link, "none") == 0);

    /* y = 1.969 + 1.539 x1 - 0.2745 x1^2 + 0.4178 x2 + colour + 0.0960 x1 x2 */
    const double x1[] = {0};
    /* With x1 and x2 at 0, every term that contains them vanishes, which leaves the intercept and
       the colour. The expected 1.96902... is the intercept of 1.969 itself, so "red" adds nothing. */
    const double x2[] = {0};
    const char* const colour[] = {"red"};
    quillon_batch* batch = NULL;
    quillon_scorer* scorer = NULL;
    quillon_results* results = NULL;
    OK(quillon_batch_new(1, &batch));
    OK(quillon_batch_add_numeric(batch, "x1", x1, NULL));
    OK(quillon_batch_add_numeric(batch, "x2", x2, NULL));
    /* NULL for the lengths means that the texts end at their null character; the second NULL gives
       no absent flags. */
    OK(quillon_batch_add_text(batch, "colour", colour, NULL, NULL));
    OK(quillon_scorer_new(model, NULL, &scorer));
    OK(quillon_results_new(&results));
    if (OK(quillon_scorer_score(scorer, batch, results))) {
        const double* predicted = NULL;
        const double* stddev = NULL;
        const int64_t* status = NULL;
        OK(quillon_results_number(results, "predicted", &predicted));
        OK(quillon_results_number(results, "stddev", &stddev));
        OK(quillon_results_status(results, &status));
        /* The pointers are tested first, because OK does not stop the test when a call fails and
           they would still be NULL. */
        CHECK(status != NULL && status[0] == 0);
        CHECK(predicted != NULL && fabs(predicted[0] - 1.9690210575141847) < 1e-12);
        /* The stddev column can still be asked for, but holds NaN because this kind of model has
           no standard error. */
        CHECK(stddev != NULL && isnan(stddev[0]));
    }
    quillon_results_free(results);
    quillon_scorer_free(scorer);
    quillon_batch_free(batch);
    quillon_model_free(model);
}

/* Each call here must return a status of the right kind. These calls are not wrapped in OK, which
   would count the expected error as a failure, so each status is freed by hand. */
static void errors(void) {
    quillon_model* model = NULL;
    /* The start tag is never closed, so the document is not well-formed XML. */
    const char* text = "<PMML";
    quillon_status* status = quillon_model_load_string(text, strlen(text), "broken", NULL, &model);
    CHECK(status != NULL);
    CHECK(model == NULL);
    CHECK(quillon_status_kind(status) == QUILLON_DOCUMENT_REFUSED);
    CHECK(quillon_status_code(status) == 260501);
    /* "broken" is the name given to the text in the call; the message must carry it so that the
       user knows which document was refused. */
    CHECK(strstr(quillon_status_message(status), "broken") != NULL);
    quillon_status_free(status);

    status = quillon_model_load_file("/nonexistent.pmml", NULL, &model);
    CHECK(quillon_status_kind(status) == QUILLON_INPUT_OUTPUT);
    CHECK(strstr(quillon_status_message(status), "/nonexistent.pmml") != NULL);
    quillon_status_free(status);

    /* A NULL model has to come back as an invalid argument. */
    size_t count = 0;
    status = quillon_model_input_count(NULL, &count);
    CHECK(quillon_status_kind(status) == QUILLON_INVALID_ARGUMENT);
    quillon_status_free(status);

    model = load("examples/linear.pmml");
    if (model == NULL)
        return;
    quillon_field_info field;
    /* The model has two inputs, so index 7 is out of range. */
    status = quillon_model_input(model, 7, &field);
    CHECK(quillon_status_kind(status) == QUILLON_INVALID_ARGUMENT);
    quillon_status_free(status);
    /* Starting from the defaults leaves the policy as the only setting out of range, so the
       refusal can come from nothing else. */
    quillon_score_options options = quillon_score_options_default();
    options.missing_policy = 42;
    quillon_scorer* scorer = NULL;
    status = quillon_scorer_new(model, &options, &scorer);
    /* The scorer pointer must still be NULL after the refusal, as there is nothing to free. */
    CHECK(status != NULL && scorer == NULL);
    quillon_status_free(status);

    quillon_results* results = NULL;
    const double* values = NULL;
    OK(quillon_results_new(&results));
    /* These results have never been scored into, so there is no column to give. */
    status = quillon_results_number(results, "stddev", &values);
    CHECK(quillon_status_kind(status) == QUILLON_INVALID_ARGUMENT);
    quillon_status_free(status);
    quillon_results_free(results);
    quillon_model_free(model);
}

/* Tallies and first invalid columns, the uncertainty of a model, status
 * meanings and a trace file. */
static void input_report(void) {
    quillon_model* model = load("examples/linear.pmml");
    if (model == NULL)
        return;
    int standard_error = 0;
    int interval = 0;
    const char* why = NULL;
    OK(quillon_model_uncertainty(model, &standard_error, &interval, &why));
    CHECK(standard_error == 1 && interval == 1 && why != NULL && why[0] == '\0');

    /* Row 0 is a number, row 1 an empty text that counts as absent, and row 2 a text that is no
       number and counts as invalid. */
    const char* x1[] = {"1", "", "oops"};
    const double x2[] = {2, 2, 2};
    quillon_batch* batch = NULL;
    quillon_scorer* scorer = NULL;
    quillon_results* results = NULL;
    OK(quillon_batch_new(3, &batch));
    /* x2 is added before x1, against the model's order, so x2 is batch column 0 and x1 is column
       1. The tallies and column numbers checked below follow from this. */
    OK(quillon_batch_add_numeric(batch, "x2", x2, NULL));
    OK(quillon_batch_add_text(batch, "x1", x1, NULL, NULL));
    OK(quillon_scorer_new(model, NULL, &scorer));
    OK(quillon_results_new(&results));
    OK(quillon_scorer_score(scorer, batch, results));
    size_t count = 0;
    quillon_column_tally tally;
    OK(quillon_results_tally_count(results, &count));
    CHECK(count == 2);
    /* x1 has one absent value, first at row 1, and one invalid value, first at row 2; rows are
       counted from 0. */
    OK(quillon_results_tally(results, 1, &tally));
    CHECK(tally.column == 1 && strcmp(tally.field, "x1") == 0);
    CHECK(tally.absent == 1 && tally.first_absent_row == 1);
    CHECK(tally.invalid == 1 && tally.first_invalid_row == 2);
    OK(quillon_results_tally(results, 0, &tally));
    /* When nothing is absent there is no first row, and QUILLON_NO_ROW stands in its place. */
    CHECK(tally.absent == 0 && tally.first_absent_row == QUILLON_NO_ROW);
    const int32_t* invalid = NULL;
    OK(quillon_results_first_invalid_column(results, &invalid));
    /* -1 means that no column is invalid in the row. Row 1 has it too, since an absent value is
       not an invalid one; row 2 names column 1, which is x1. */
    CHECK(invalid[0] == -1 && invalid[1] == -1 && invalid[2] == 1);
    /* There are two tallies, 0 and 1, so 2 is the first index out of range. */
    quillon_status* status = quillon_results_tally(results, 2, &tally);
    CHECK(status != NULL && quillon_status_kind(status) == QUILLON_INVALID_ARGUMENT);
    quillon_status_free(status);
    CHECK(strcmp(quillon_status_meaning(90029), "a predictor value is absent or invalid") == 0);

    /* Starts at -1, so that an answer of 0 or 1 shows the call wrote it. */
    int reads = -1;
    OK(quillon_model_reads_column(model, "x2", &reads));
    CHECK(reads == 1);
    OK(quillon_model_reads_column(model, "note", &reads));
    CHECK(reads == 0);
    /* x1 stands at positions 1 and 3. Over all four names that is a clash, reported as 1 and 3;
       over the first three names x1 occurs once and there is none. */
    const char* header[] = {"id", "x1", "x2", "x1"};
    int found = -1;
    size_t first = 9;
    size_t second = 9;
    OK(quillon_model_first_clash(model, header, 4, &found, &first, &second));
    CHECK(found == 1 && first == 1 && second == 3);
    OK(quillon_model_first_clash(model, header, 3, &found, &first, &second));
    CHECK(found == 0);

    quillon_trace* trace = NULL;
    /* The directory does not exist, so opening must fail and leave trace NULL. */
    status = quillon_trace_open("/nonexistent/trace.txt", &trace);
    CHECK(status != NULL && quillon_status_kind(status) == QUILLON_INPUT_OUTPUT && trace == NULL);
    quillon_status_free(status);
    /* On Linux this device opens normally, but writing to it fails as on a full disk. The loss can
       therefore show as late as the close, which has to report it. */
    if (OK(quillon_trace_open("/dev/full", &trace))) {
        /* Loading a model while the trace is open gives it something to write. */
        quillon_model* traced = load("examples/linear.pmml");
        quillon_model_free(traced);
        status = quillon_trace_close(trace);
        CHECK(status != NULL && quillon_status_kind(status) == QUILLON_INPUT_OUTPUT);
        quillon_status_free(status);
    }
    quillon_results_free(results);
    quillon_scorer_free(scorer);
    quillon_batch_free(batch);
    quillon_model_free(model);
}

/* Every test runs even if an earlier one failed, so one run shows all failures; the exit code is 1
   however many there are. */
int main(void) {
    linear_regression();
    input_report();
    categorical();
    survival();
    regression_table();
    errors();
    if (failures > 0)
        fprintf(stderr, "%d checks failed\n", failures);
    return failures > 0 ? 1 : 0;
}
