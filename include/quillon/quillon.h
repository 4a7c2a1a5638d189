#ifndef QUILLON_QUILLON_H
#define QUILLON_QUILLON_H
/* Quillon's C interface, for other languages' foreign-function interfaces:
 * the C++ interface (quillon.hpp) behind opaque handles.
 *
 *   quillon_model* model = NULL;
 *   quillon_status* status = quillon_model_load_file("linear.pmml", NULL, &model);
 *   if (status != NULL) {
 *       fprintf(stderr, "error %ld: %s\n", quillon_status_code(status),
 *               quillon_status_message(status));
 *       quillon_status_free(status);
 *   }
 *
 * Every call that can fail returns a quillon_status*: NULL when it worked,
 * else a status the caller frees with quillon_status_free. Nothing is thrown
 * across this interface. Texts a call hands out stay valid as long as the
 * handle they came from (results: until it is scored into again or freed).
 *
 * The result columns are the command line's: "predicted", "stddev",
 * "ci_lower", "ci_upper" (continuous); "predicted" (a category),
 * "probability(<category>)" per category, "confidence" (categorical);
 * "predicted" (conditional logistic); "predicted" (survival) and
 * "cumhazard" (Cox); then "status". A number the command line leaves empty
 * is NaN, and a row whose status is not 0 is NaN throughout.
 *
 * A model may be used from any number of threads; a scorer, a batch and a
 * results handle from one thread at a time. */

#include "export.h"

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct quillon_status quillon_status;
typedef struct quillon_model quillon_model;
typedef struct quillon_scorer quillon_scorer;
typedef struct quillon_batch quillon_batch;
typedef struct quillon_results quillon_results;

typedef enum quillon_error_kind {
    QUILLON_DOCUMENT_REFUSED = 1, /* the document is not a model this library can score */
    QUILLON_INPUT_OUTPUT = 2,     /* a file or the plug-in cannot be read or loaded */
    QUILLON_INVALID_ARGUMENT = 3, /* the call itself is wrong */
    QUILLON_OUT_OF_MEMORY = 4,
    QUILLON_INTERNAL = 5 /* any other fault */
} quillon_error_kind;

QUILLON_API quillon_error_kind quillon_status_kind(const quillon_status* status);
/* The six-digit code of a refused document (e.g. 260501); 0 otherwise. */
QUILLON_API long quillon_status_code(const quillon_status* status);
QUILLON_API const char* quillon_status_message(const quillon_status* status);
QUILLON_API void quillon_status_free(quillon_status* status);

typedef enum quillon_family {
    QUILLON_LINEAR_REGRESSION = 0,
    QUILLON_GENERAL_LINEAR = 1,
    QUILLON_GENERALIZED_LINEAR = 2,
    QUILLON_BINARY_LOGISTIC = 3,
    QUILLON_MULTINOMIAL_LOGISTIC = 4,
    QUILLON_CONDITIONAL_LOGISTIC = 5,
    QUILLON_ORDINAL = 6,
    QUILLON_COX_REGRESSION = 7,
    QUILLON_REGRESSION_TABLE = 8 /* a PMML RegressionModel: no covariance */
} quillon_family;

typedef enum quillon_result_kind {
    QUILLON_CONTINUOUS = 0,
    QUILLON_CATEGORICAL = 1,
    QUILLON_CONDITIONAL_LOGISTIC_RESULT = 2,
    QUILLON_SURVIVAL = 3
} quillon_result_kind;

typedef enum quillon_field_type {
    QUILLON_NUMBER = 0,
    QUILLON_TEXT = 1,
    QUILLON_DATE_TIME = 2
} quillon_field_type;
typedef enum quillon_measure {
    QUILLON_MEASURE_CONTINUOUS = 0,
    QUILLON_NOMINAL = 1,
    QUILLON_MEASURE_ORDINAL = 2
} quillon_measure;
typedef enum quillon_role {
    QUILLON_ROLE_INPUT = 0,
    QUILLON_ROLE_FACTOR = 1,
    QUILLON_ROLE_COVARIATE = 2,
    QUILLON_ROLE_TIME = 3,
    QUILLON_ROLE_STRATUM = 4,
    QUILLON_ROLE_SUBJECT = 5,
    QUILLON_ROLE_TRIALS = 6,
    QUILLON_ROLE_OFFSET = 7,
    QUILLON_ROLE_OTHER = 8 /* no parameter reads the field itself */
} quillon_role;

typedef enum quillon_column_kind {
    QUILLON_COLUMN_NUMBER = 0,   /* quillon_results_number */
    QUILLON_COLUMN_CATEGORY = 1, /* quillon_results_category */
    QUILLON_COLUMN_STATUS = 2    /* quillon_results_status */
} quillon_column_kind;

/* Loading. `plugin` names the plug-in file; NULL or "" finds the installed
 * one (beside libquillon, in its quillon/ sub-folder, beside the program,
 * or in ../lib from it). */
QUILLON_API quillon_status* quillon_model_load_file(const char* path, const char* plugin,
                                                    quillon_model** model);
/* `name` (NULL: "<string>") stands for the document in messages. */
QUILLON_API quillon_status* quillon_model_load_string(const char* text, size_t length,
                                                      const char* name, const char* plugin,
                                                      quillon_model** model);
/* Scorers made from the model keep what they need: free it at any time. */
QUILLON_API void quillon_model_free(quillon_model* model);

/* Introspection. */
QUILLON_API quillon_status* quillon_model_family(const quillon_model* model,
                                                 quillon_family* family);
QUILLON_API const char* quillon_family_name(quillon_family family);
QUILLON_API quillon_status* quillon_model_result_kind(const quillon_model* model,
                                                      quillon_result_kind* kind);
/* "identity", "logit", ...; "" for Cox models; a regression table model's
 * normalizationMethod ("none", "softmax", ...). */
QUILLON_API quillon_status* quillon_model_link(const quillon_model* model, const char** link);
/* `name` is "" when the model names no target. */
QUILLON_API quillon_status* quillon_model_target(const quillon_model* model, const char** name,
                                                 quillon_measure* measure, size_t* category_count);
/* The target's categories in the probability columns' order. */
QUILLON_API quillon_status* quillon_model_target_category(const quillon_model* model, size_t index,
                                                          const char** category);

typedef struct quillon_field_info {
    const char* name;
    quillon_field_type type;
    quillon_measure measure;
    quillon_role role;
    size_t category_count;
} quillon_field_info;

/* The fields a case is read with (not the target), in dictionary order. */
QUILLON_API quillon_status* quillon_model_input_count(const quillon_model* model, size_t* count);
QUILLON_API quillon_status* quillon_model_input(const quillon_model* model, size_t index,
                                                quillon_field_info* info);
QUILLON_API quillon_status* quillon_model_input_category(const quillon_model* model, size_t field,
                                                         size_t index, const char** category);
/* The result columns, "status" last. */
QUILLON_API quillon_status* quillon_model_output_count(const quillon_model* model, size_t* count);
QUILLON_API quillon_status* quillon_model_output(const quillon_model* model, size_t index,
                                                 const char** name, quillon_column_kind* kind);
/* One line, as `quillon check` prints it; the display dump, as `quillon
 * describe` prints it. */
QUILLON_API quillon_status* quillon_model_summary(const quillon_model* model, const char** summary);
QUILLON_API quillon_status* quillon_model_describe(const quillon_model* model, const char** dump);

/* Scoring. */
typedef enum quillon_missing_policy {
    QUILLON_MISSING_MODEL_DEFAULT = 0, /* what the model family does by itself */
    QUILLON_MISSING_SUBSTITUTE = 1,    /* a declared replacement value, else as MISSING */
    QUILLON_MISSING_MISSING = 2,       /* no prediction, status 90029 */
    QUILLON_MISSING_STATUS_ONLY = 3,   /* prediction made, status 90029 */
    QUILLON_MISSING_IGNORE = 4
} quillon_missing_policy;

typedef struct quillon_score_options {
    int missing_policy;  /* a quillon_missing_policy */
    int prediction_only; /* non-zero: only "predicted"; the rest NaN */
    int validation;      /* zero: values are not checked against the dictionary */
} quillon_score_options;

/* The defaults: model's missing-value policy, every column, validation on. */
QUILLON_API quillon_score_options quillon_score_options_default(void);

/* `options` NULL: the defaults. One scorer per thread. */
QUILLON_API quillon_status* quillon_scorer_new(const quillon_model* model,
                                               const quillon_score_options* options,
                                               quillon_scorer** scorer);
QUILLON_API void quillon_scorer_free(quillon_scorer* scorer);

/* The cases of one call, by column; the batch refers to the caller's
 * arrays, which must outlive the scoring. Columns are matched to the
 * model's fields by name; other columns are ignored. */
QUILLON_API quillon_status* quillon_batch_new(size_t rows, quillon_batch** batch);
QUILLON_API void quillon_batch_free(quillon_batch* batch);
/* NaN, or a non-zero `absent` entry (`absent` may be NULL), is an absent value. */
QUILLON_API quillon_status* quillon_batch_add_numeric(quillon_batch* batch, const char* name,
                                                      const double* values, const uint8_t* absent);
/* Texts converted by the field's type. `lengths` NULL: the texts end with
 * a NUL. A NULL or empty text, or a non-zero `absent` entry, is absent. */
QUILLON_API quillon_status* quillon_batch_add_text(quillon_batch* batch, const char* name,
                                                   const char* const* values, const size_t* lengths,
                                                   const uint8_t* absent);

/* Results are reused from call to call: their arrays grow only. */
QUILLON_API quillon_status* quillon_results_new(quillon_results** results);
QUILLON_API void quillon_results_free(quillon_results* results);
QUILLON_API quillon_status* quillon_scorer_score(quillon_scorer* scorer, const quillon_batch* batch,
                                                 quillon_results* results);

/* As quillon_scorer_score, but the numbers, category indexes and statuses
 * are written straight into the caller's arrays, each with one entry per
 * row of the batch: `numbers[c]` for the c-th numeric output column
 * (`number_count` of them, as many as the model has), `category_index` for
 * categorical results (NULL for the other kinds), `status`. The results'
 * number, category-index and status calls then give these arrays. */
QUILLON_API quillon_status* quillon_scorer_score_into(quillon_scorer* scorer,
                                                      const quillon_batch* batch,
                                                      quillon_results* results,
                                                      double* const* numbers, size_t number_count,
                                                      int32_t* category_index, int64_t* status);

QUILLON_API quillon_status* quillon_results_rows(const quillon_results* results, size_t* rows);
/* The numbers of a QUILLON_COLUMN_NUMBER column, one per row. */
QUILLON_API quillon_status* quillon_results_number(const quillon_results* results,
                                                   const char* column, const double** values);
/* Categorical results: the predicted category of a row ("" where none) and
 * its index among the target's categories (-1 where none). */
QUILLON_API quillon_status* quillon_results_category(const quillon_results* results, size_t row,
                                                     const char** category);
QUILLON_API quillon_status* quillon_results_category_index(const quillon_results* results,
                                                           const int32_t** indexes);
/* 0 for a scored case, else its status code (e.g. 90029). */
QUILLON_API quillon_status* quillon_results_status(const quillon_results* results,
                                                   const int64_t** codes);
/* A status code in words for a user; a code it does not know gives a
 * general text. Never NULL. */
QUILLON_API const char* quillon_status_meaning(int64_t code);

/* Per row, the batch column of the row's first invalid value (in column
 * order: the field a status 90032 is about), -1 where all are valid. */
QUILLON_API quillon_status* quillon_results_first_invalid_column(const quillon_results* results,
                                                                 const int32_t** columns);

/* What the cases held, for each batch column a field reads, in the batch's
 * column order: absent values (NaN, masked, empty or a declared missing
 * value) and invalid ones (a text that does not convert, a value outside
 * the declared values or intervals), with the first row of each
 * (QUILLON_NO_ROW: none). `field` lives as long as the results' next score. */
#define QUILLON_NO_ROW SIZE_MAX
typedef struct quillon_column_tally {
    size_t column;
    const char* field;
    size_t absent;
    size_t invalid;
    size_t first_absent_row;
    size_t first_invalid_row;
} quillon_column_tally;

QUILLON_API quillon_status* quillon_results_tally_count(const quillon_results* results,
                                                        size_t* count);
QUILLON_API quillon_status* quillon_results_tally(const quillon_results* results, size_t index,
                                                  quillon_column_tally* tally);

/* Which uncertainty columns of continuous results hold numbers (1) or are
 * NaN throughout (0), and why the interval is left out when the standard
 * error is given ("" otherwise); `why` lives as long as the model. */
QUILLON_API quillon_status* quillon_model_uncertainty(const quillon_model* model,
                                                      int* standard_error, int* interval,
                                                      const char** why);

/* Whether a batch column named `name` is read (it names a field of the
 * model's data dictionary: an input, the target, ...): 1 or 0. */
QUILLON_API quillon_status* quillon_model_reads_column(const quillon_model* model, const char* name,
                                                       int* reads);
/* The first two of `count` column names that one field would read, by
 * position (a batch holding both is refused): `found` 1 with `first` and
 * `second`, or 0 when no field has two. */
QUILLON_API quillon_status* quillon_model_first_clash(const quillon_model* model,
                                                      const char* const* columns, size_t count,
                                                      int* found, size_t* first, size_t* second);

/* The library's trace log (each step of reading a document and of scoring
 * a case) written to `path` until quillon_trace_close; one at a time per
 * process. Closing writes out what is buffered, frees the trace and tells
 * when the trace could not be written whole. */
typedef struct quillon_trace quillon_trace;
QUILLON_API quillon_status* quillon_trace_open(const char* path, quillon_trace** trace);
QUILLON_API quillon_status* quillon_trace_close(quillon_trace* trace);

#ifdef __cplusplus
}
#endif

#endif /* QUILLON_QUILLON_H */
