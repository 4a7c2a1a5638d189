"""Scoring through Python gives what the command line writes for the same rows:
every published conformance case, the project's fitted model of every family,
and the command line's options."""

from __future__ import annotations

import csv
import warnings

import pytest

import quillon
from cli_support import assert_equals_cli, cli_scores, read_cases
from conftest import EXAMPLES, FAMILY_FIXTURES, conformance_dir

# (model, cases) of the project's R-fitted fixtures: one per family and
# setting that the conformance set does not publish.
FITTED = [
    ("blr_model_fitted_glm.pmml", "blr_model_fitted_glm_input.csv"),
    ("clr_model_fitted_clogit.pmml", "clr_model_fitted_clogit_input.csv"),
    ("cox_model_fitted_coxph_plain.pmml", "cox_model_fitted_coxph_input.csv"),
    ("cox_model_fitted_coxph_strata.pmml", "cox_model_fitted_coxph_input.csv"),
    ("glr_model_r_lm.pmml", "glr_model_r_cases.csv"),
    ("gzlr_model_fitted_binomial_trials.pmml", "gzlr_model_fitted_binomial_trials_input.csv"),
    ("gzlr_model_fitted_gamma_log.pmml", "gzlr_model_fitted_gamma_log_input.csv"),
    ("gzlr_model_fitted_poisson_offset.pmml", "gzlr_model_fitted_poisson_offset_input.csv"),
    ("gzlr_model_fitted_probit_binary.pmml", "gzlr_model_fitted_probit_binary_input.csv"),
    ("mlr_model_fitted_multinom.pmml", "mlr_model_fitted_multinom_input.csv"),
    ("ordinal_model_fitted_logit_ordinal.pmml", "ordinal_model_fitted_input.csv"),
    ("ordinal_model_fitted_probit_ordinal.pmml", "ordinal_model_fitted_input.csv"),
    ("ordinal_model_fitted_logit_ordinal_generalized.pmml", "ordinal_model_fitted_input.csv"),
    ("ordinal_model_fitted_probit_ordinal_generalized_attributes.pmml", "ordinal_model_fitted_input.csv"),
    ("ordinal_model_fitted_cloglog_offset_ordinal_generalized_offset.pmml", "ordinal_model_fitted_input.csv"),
]


def conformance_cases() -> list:
    index = conformance_dir() / "cases.csv"
    if not index.exists():
        return [pytest.param(None, id="conformance-set-absent")]
    with open(index, newline="") as file:
        return [row["case"] for row in csv.DictReader(file)]


def with_gaps(source, target):
    """A copy of a cases file with empty cells and values no field allows
    spread over its columns, so that every missing-value policy has work."""
    with open(source, newline="") as file:
        header, *rows = list(csv.reader(file))
    for r, row in enumerate(rows):
        if r % 3 == 1:
            row[r % len(row)] = ""
        if r % 7 == 3:
            row[(r + 1) % len(row)] = "bogus"
    with open(target, "w", newline="") as file:
        csv.writer(file).writerows([header, *rows])
    return target


def score_both(cli, model_path, cases_path, options=(), **python_options):
    """The tool's cells and the package's frame for the same file."""
    model = quillon.load(model_path)
    frame = read_cases(cases_path)
    with warnings.catch_warnings():
        # The tool names these on stderr; here only the cells are compared.
        warnings.simplefilter("ignore", quillon.MissingColumnWarning)
        warnings.simplefilter("ignore", quillon.UnscoredRowsWarning)
        results = model.score(frame, **python_options)
    assert list(results.columns) == list(model.outputs)
    return results, cli_scores(cli, model_path, cases_path, options), frame


@pytest.mark.parametrize("case", conformance_cases())
def test_conformance_case_equals_cli(cli, conformance, case):
    directory = conformance / case
    results, expected, frame = score_both(cli, directory / "model.pmml", directory / "input.csv")
    assert_equals_cli(results, expected, case)
    assert results.index.equals(frame.index)


@pytest.mark.parametrize("model_name, cases_name", FITTED, ids=[model for model, _ in FITTED])
def test_fitted_family_equals_cli(cli, model_name, cases_name):
    results, expected, _ = score_both(cli, FAMILY_FIXTURES / model_name, FAMILY_FIXTURES / cases_name)
    assert_equals_cli(results, expected, model_name)


@pytest.mark.parametrize(
    "cli_options, python_options",
    [
        ((), {}),
        (("--missing-policy", "substitute"), {"missing_policy": "substitute"}),
        (("--missing-policy", "missing"), {"missing_policy": "missing"}),
        (("--missing-policy", "status"), {"missing_policy": "status"}),
        (("--missing-policy", "ignore"), {"missing_policy": "ignore"}),
        (("--prediction-only",), {"prediction_only": True}),
        (("--no-validation",), {"validation": False}),
    ],
    ids=["default", "substitute", "missing", "status", "ignore", "prediction-only", "no-validation"],
)
@pytest.mark.parametrize(
    "model_path, cases_path",
    [
        (EXAMPLES / "linear.pmml", EXAMPLES / "cases.csv"),
        (FAMILY_FIXTURES / "mlr_model_fitted_multinom.pmml", FAMILY_FIXTURES / "mlr_model_fitted_multinom_input.csv"),
    ],
    ids=["linear", "multinomial"],
)
def test_options_equal_cli(cli, tmp_path, model_path, cases_path, cli_options, python_options):
    cases = with_gaps(cases_path, tmp_path / "cases.csv")
    results, expected, _ = score_both(cli, model_path, cases, cli_options, **python_options)
    assert_equals_cli(results, expected, f"{model_path.name} {' '.join(cli_options)}")


def test_describe_equals_cli(cli):
    import subprocess

    path = EXAMPLES / "linear.pmml"
    shown = subprocess.run([str(cli), "describe", str(path)], capture_output=True, text=True, check=True)
    assert quillon.load(path).describe() == shown.stdout
