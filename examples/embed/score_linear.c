/* Loads the quick start's linear regression and scores four cases through
 * the C interface: prediction, standard error and 95% interval per case.
 *
 *   score_linear_c [MODEL.pmml]
 */
#include <quillon/quillon.h>

#include <math.h>
#include <stdint.h>
#include <stdio.h>

/* Prints a failed call's message and frees its status; 1 when it failed. */
static int failed(quillon_status* status) {
    if (status == NULL)
        return 0;
    fprintf(stderr, "error %ld: %s\n", quillon_status_code(status), quillon_status_message(status));
    quillon_status_free(status);
    return 1;
}

static int score(const quillon_model* model) {
    const double x1[] = {1.0, 0.0, 3.5, 2.0};
    const double x2[] = {2.0, 0.0, -1.0, NAN}; /* NaN: an absent value */
    const size_t rows = sizeof x1 / sizeof x1[0];

    quillon_scorer* scorer = NULL;
    quillon_batch* batch = NULL;
    quillon_results* results = NULL;
    int rc = 1;
    if (failed(quillon_scorer_new(model, NULL, &scorer)) ||
        failed(quillon_batch_new(rows, &batch)) ||
        failed(quillon_batch_add_numeric(batch, "x1", x1, NULL)) ||
        failed(quillon_batch_add_numeric(batch, "x2", x2, NULL)) ||
        failed(quillon_results_new(&results)) ||
        failed(quillon_scorer_score(scorer, batch, results)))
        goto done;

    const double *predicted, *stddev, *lower, *upper;
    const int64_t* status;
    if (failed(quillon_results_number(results, "predicted", &predicted)) ||
        failed(quillon_results_number(results, "stddev", &stddev)) ||
        failed(quillon_results_number(results, "ci_lower", &lower)) ||
        failed(quillon_results_number(results, "ci_upper", &upper)) ||
        failed(quillon_results_status(results, &status)))
        goto done;
    for (size_t row = 0; row < rows; ++row) {
        if (status[row] != 0)
            printf("case %zu: status %lld\n", row + 1, (long long)status[row]);
        else
            printf("case %zu: %g (se %g, 95%% interval %g to %g)\n", row + 1, predicted[row],
                   stddev[row], lower[row], upper[row]);
    }
    rc = 0;
done:
    quillon_results_free(results);
    quillon_batch_free(batch);
    quillon_scorer_free(scorer);
    return rc;
}

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "examples/linear.pmml";
    quillon_model* model = NULL;
    if (failed(quillon_model_load_file(path, NULL, &model)))
        return 1;
    const char* summary = NULL;
    if (!failed(quillon_model_summary(model, &summary)))
        printf("%s\n", summary);
    const int rc = score(model);
    quillon_model_free(model);
    return rc;
}
