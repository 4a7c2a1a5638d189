"""Refused documents raise DocumentError with the command line's code; wrong
arguments raise TypeError or ValueError naming the column or option."""

from __future__ import annotations

import pickle
import re
import subprocess

import numpy as np
import pandas as pd
import pytest

import quillon
from conftest import EXAMPLES, conformance_dir

LINEAR = EXAMPLES / "linear.pmml"


def refused_documents() -> list:
    directory = conformance_dir() / "refused"
    if not directory.exists():
        return [pytest.param(None, id="conformance-set-absent")]
    return sorted(path.name for path in directory.iterdir() if path.name != "README.md")


@pytest.mark.parametrize("name", refused_documents())
def test_refused_document_raises_the_clis_code(cli, conformance, name):
    path = conformance / "refused" / name
    check = subprocess.run([str(cli), "check", str(path)], capture_output=True, text=True)
    if check.returncode == 0:  # a later reader accepts it: so does Python
        quillon.load(path)
        return
    assert check.returncode == 2, check.stderr
    code = int(re.match(r"error (\d+): ", check.stderr).group(1))
    with pytest.raises(quillon.DocumentError) as refused:
        quillon.load(path)
    assert refused.value.code == code
    assert str(refused.value) in check.stderr


@pytest.mark.parametrize(
    "text",
    [
        "this is not XML",
        '<PMML xmlns="http://www.dmg.org/PMML-4_3" version="4.3"><DataDictionary/>',
        '<?xml version="1.0"?><!DOCTYPE PMML [<!ENTITY x SYSTEM "file:///etc/passwd">]>'
        '<PMML version="4.3">&x;</PMML>',
    ],
    ids=["not XML", "truncated", "external entity"],
)
def test_bad_documents_raise_document_error_with_a_code(text):
    with pytest.raises(quillon.DocumentError) as refused:
        quillon.loads(text)
    assert refused.value.code > 0


def test_document_error_keeps_its_code_through_pickle():
    error = quillon.DocumentError("refused", 260120)
    copy = pickle.loads(pickle.dumps(error))
    assert (type(copy), copy.code, str(copy)) == (quillon.DocumentError, 260120, "refused")


def test_missing_file_is_file_not_found(tmp_path):
    with pytest.raises(FileNotFoundError, match="nowhere.pmml"):
        quillon.load(tmp_path / "nowhere.pmml")


GOOD = {"x1": [1.0, 2.0], "x2": [0.5, 0.5]}

BAD_CALLS = [
    ("plain array", np.zeros((2, 2)), {}, TypeError, "structured array"),
    ("list", [1.0, 2.0], {}, TypeError, "DataFrame"),
    ("uneven columns", {"x1": [1.0, 2.0], "x2": [1.0]}, {}, ValueError, "'x2'"),
    ("2-D column", {"x1": np.zeros((2, 2)), "x2": [1.0, 2.0]}, {}, ValueError, "'x1'"),
    ("scalar column", {"x1": 1.0, "x2": [1.0, 2.0]}, {}, TypeError, "'x1'"),
    ("complex column", {"x1": np.array([1j, 2j]), "x2": [1.0, 2.0]}, {}, TypeError, "'x1'"),
    ("time span column", {"x1": pd.to_timedelta([1, 2], unit="s"), "x2": [1.0, 2.0]}, {}, TypeError, "'x1'"),
    (
        "zoned date-times",
        {"x1": pd.Series(pd.date_range("2024-01-01", periods=2, tz="UTC")), "x2": [1.0, 2.0]},
        {},
        TypeError,
        "'x1'",
    ),
    ("objects", {"x1": [{"a": 1}, 2.0], "x2": [1.0, 2.0]}, {}, TypeError, "'x1'"),
    ("duplicate column", pd.DataFrame([[1.0, 2.0, 3.0]], columns=["x1", "x1", "x2"]), {}, ValueError, "'x1'"),
    ("threads text", GOOD, {"threads": "4"}, TypeError, "threads"),
    ("threads negative", GOOD, {"threads": -1}, ValueError, "threads"),
    ("unknown policy", GOOD, {"missing_policy": "drop"}, ValueError, "missing_policy"),
    ("prediction_only text", GOOD, {"prediction_only": "yes"}, TypeError, "prediction_only"),
]


@pytest.mark.parametrize(
    "data, options, error, named", [row[1:] for row in BAD_CALLS], ids=[row[0] for row in BAD_CALLS]
)
def test_bad_calls_name_what_is_wrong(data, options, error, named):
    model = quillon.load(LINEAR)
    with pytest.raises(error, match=re.escape(named)):
        model.score(data, **options)


def test_loads_takes_text_only():
    with pytest.raises(TypeError, match="str or bytes"):
        quillon.loads(42)


def test_native_text_codes_past_the_labels_are_refused():
    # The codes come from pandas.factorize; one past the labels must never be read.
    model = quillon.load(LINEAR)
    columns = [("text", "x1", ["1.5"], np.array([0, 1], dtype=np.int32))]
    with pytest.raises(ValueError, match="'x1': code 1 has no label"):
        model._native.score(columns, 2, 1, "", False, True)
