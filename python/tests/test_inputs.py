"""Columns convert as their fields' types say, whatever form they come in."""

from __future__ import annotations

import pickle
import threading
import time
import warnings

import numpy as np
import pandas as pd
import pytest

import quillon
from conftest import EXAMPLES, FAMILY_FIXTURES

LINEAR = EXAMPLES / "linear.pmml"  # y = 1.5 + 2 x1 - 0.5 x2, numeric fields only
GLM = FAMILY_FIXTURES / "glr_model_r_lm.pmml"  # colour (text factor), dose (numeric factor 1/2), x, z
MULTINOMIAL = FAMILY_FIXTURES / "mlr_model_fitted_multinom.pmml"  # tension L/M/H from wool (A/B), breaks
ORDINAL = FAMILY_FIXTURES / "ordinal_model_fitted_logit_ordinal.pmml"


@pytest.fixture(scope="module")
def linear():
    return quillon.load(LINEAR)


@pytest.fixture(scope="module")
def glm():
    return quillon.load(GLM)


@pytest.fixture(scope="module")
def multinomial():
    return quillon.load(MULTINOMIAL)


def glm_cases() -> pd.DataFrame:
    return pd.DataFrame(
        {
            "colour": ["red", "green", "blue", "green", "red"],
            "dose": [1.0, 2.0, 2.0, 1.0, 2.0],
            "x": [-3.5, 0.25, 1.0, 2.5, 4.0],
            "z": [4.5, 10.0, -1.0, 0.0, 3.0],
        }
    )


def assert_same(results: pd.DataFrame, expected: pd.DataFrame) -> None:
    pd.testing.assert_frame_equal(results, expected, check_exact=True)


ABSENT_NUMBERS = {
    "float NaN": np.array([2.0, np.nan]),
    "list with None": [2.0, None],
    "list with NaN": [2.0, float("nan")],
    "object with None": np.array([2.0, None], dtype=object),
    "object with pandas.NA": np.array([2.0, pd.NA], dtype=object),
    "nullable Float64": pd.array([2.0, None], dtype="Float64"),
    "nullable Int64": pd.array([2, None], dtype="Int64"),
    "Series with NA": pd.Series([2, pd.NA], dtype="Int64"),
}


@pytest.mark.parametrize("form", list(ABSENT_NUMBERS), ids=list(ABSENT_NUMBERS))
def test_absent_number_in_every_form(linear, form):
    expected = linear.score({"x1": np.array([1.0, 1.0]), "x2": np.array([2.0, np.nan])})
    assert expected["status"].tolist()[0] == 0 and expected["status"].tolist()[1] != 0
    results = linear.score({"x1": np.array([1.0, 1.0]), "x2": ABSENT_NUMBERS[form]})
    assert_same(results, expected)


ABSENT_TEXTS = {
    "list with None": ["red", None],
    "list with NaN": ["red", float("nan")],
    "object with pandas.NA": np.array(["red", pd.NA], dtype=object),
    "pandas string dtype": pd.array(["red", None], dtype="string"),
    "categorical with NaN": pd.Categorical(["red", None], categories=["red", "green", "blue"]),
}


@pytest.mark.parametrize("form", list(ABSENT_TEXTS), ids=list(ABSENT_TEXTS))
def test_absent_text_in_every_form(glm, form):
    numbers = {"dose": [1.0, 1.0], "x": [0.5, 0.5], "z": [1.0, 1.0]}
    expected = glm.score({"colour": np.array(["red", None], dtype=object), **numbers})
    assert expected["status"].tolist()[0] == 0
    results = glm.score({"colour": ABSENT_TEXTS[form], **numbers})
    assert_same(results, expected)


def test_field_without_column_is_absent_in_every_row_and_named(glm):
    cases = glm_cases()
    with pytest.warns(quillon.MissingColumnWarning, match="'colour'"):
        results = glm.score(cases.drop(columns="colour"))
    expected = glm.score(cases.assign(colour=None))
    assert_same(results, expected)


def test_categorical_columns_equal_their_values(glm):
    cases = glm_cases()
    expected = glm.score(cases)
    as_categories = cases.assign(
        colour=pd.Categorical(cases["colour"], categories=["blue", "purple", "green", "red"]),
        dose=pd.Categorical(cases["dose"], categories=[2.0, 1.0]),
    )
    assert_same(glm.score(as_categories), expected)


@pytest.mark.parametrize(
    "dose",
    [
        np.array([1, 2, 2, 1, 2], dtype=np.int64),
        np.array([1, 2, 2, 1, 2], dtype=np.uint8),
        pd.array([1, 2, 2, 1, 2], dtype="Int32"),
        ["1", "2", "2", "1", "2"],
        pd.Categorical(["1", "2", "2", "1", "2"]),
    ],
    ids=["int64", "uint8", "nullable Int32", "texts", "categorical texts"],
)
def test_numeric_field_takes_integers_and_texts(glm, dose):
    cases = glm_cases()
    assert_same(glm.score(cases.assign(dose=dose)), glm.score(cases))


@pytest.mark.parametrize(
    "x1, as_numbers",
    [
        (np.array([True, False, True]), [1.0, 0.0, 1.0]),
        (pd.array([True, None, False], dtype="boolean"), [1.0, np.nan, 0.0]),
        ([True, False, None], [1.0, 0.0, np.nan]),
    ],
    ids=["numpy bool", "nullable boolean", "list"],
)
def test_boolean_column_for_numeric_field(linear, x1, as_numbers):
    x2 = [0.5, 0.5, 0.5]
    assert_same(linear.score({"x1": x1, "x2": x2}), linear.score({"x1": as_numbers, "x2": x2}))


def test_text_that_does_not_convert_is_a_status_not_an_error(glm):
    cases = glm_cases().assign(dose=["1", "two", "2", "1", "2"])
    results = glm.score(cases)
    assert results["status"].tolist()[1] != 0
    assert np.isnan(results.loc[1, "predicted"])
    assert (results["status"].drop(index=1) == 0).all()


def unaligned(values: np.ndarray) -> np.ndarray:
    """The same numbers at an address one byte off a double's alignment."""
    room = np.zeros(values.nbytes + 1, dtype=np.uint8)
    copy = np.frombuffer(room.data, dtype=np.float64, count=len(values), offset=1)
    copy[...] = values
    assert copy.ctypes.data % 8 != 0
    return copy


def test_data_forms_give_one_result(glm):
    cases = glm_cases()
    expected = glm.score(cases)
    structured = np.zeros(len(cases), dtype=[("colour", "U8"), ("dose", "f8"), ("x", "f8"), ("z", "f4")])
    structured_bytes = np.zeros(len(cases), dtype=[("colour", "S8"), ("dose", "i4"), ("x", "f8"), ("z", "f8")])
    for name in cases.columns:
        structured[name] = cases[name].to_numpy()
        structured_bytes[name] = cases[name].to_numpy().astype(structured_bytes.dtype[name])
    forms = {
        "dict of arrays": {name: cases[name].to_numpy() for name in cases.columns},
        "dict of lists": {name: cases[name].tolist() for name in cases.columns},
        "dict of Series": {name: cases[name] for name in cases.columns},
        # Columns of a 2-D array step over each other: strided, not copied.
        "DataFrame of a 2-D array": pd.DataFrame(
            cases[["dose", "x", "z"]].to_numpy(), columns=["dose", "x", "z"]
        ).assign(colour=cases["colour"]),
        "structured array": structured,
        "structured array of bytes": structured_bytes,
        # Negative and unaligned steps: gathered one number at a time.
        "reversed views": {
            name: (np.ascontiguousarray(cases[name].to_numpy()[::-1])[::-1] if name != "colour" else cases[name])
            for name in cases.columns
        },
        "unaligned arrays": {
            name: (unaligned(cases[name].to_numpy(dtype=np.float64)) if name != "colour" else cases[name])
            for name in cases.columns
        },
    }
    for name, data in forms.items():
        results = glm.score(data)
        if name == "structured array":  # z went through float32
            expected_here = glm.score(cases.assign(z=cases["z"].astype(np.float32).astype(np.float64)))
        else:
            expected_here = expected
        assert_same(results, expected_here)


def test_results_keep_the_index_and_ignore_other_columns(glm):
    cases = glm_cases()
    expected = glm.score(cases)
    indexed = cases.assign(unused=list("abcde"), y=1.0).set_axis(pd.Index(list("vwxyz"), name="id"))
    results = glm.score(indexed)
    assert results.index.equals(indexed.index)
    assert_same(results.reset_index(drop=True), expected)


def test_result_columns_and_types(glm, multinomial):
    continuous = glm.score(glm_cases())
    assert list(continuous.columns) == list(glm.outputs) == ["predicted", "stddev", "ci_lower", "ci_upper", "status"]
    assert (continuous.dtypes.drop("status") == np.float64).all() and continuous["status"].dtype == np.int64

    cases = pd.DataFrame({"wool": ["A", "B", None], "breaks": [20.0, 30.0, 25.0]})
    categorical = multinomial.score(cases, missing_policy="missing")
    target = multinomial.target.categories
    assert list(categorical.columns) == ["predicted", *[f"probability({c})" for c in target], "confidence", "status"]
    predicted = categorical["predicted"]
    assert isinstance(predicted.dtype, pd.CategoricalDtype)
    assert list(predicted.cat.categories) == list(target) and not predicted.cat.ordered
    assert predicted.isna().tolist() == [False, False, True]
    probabilities = categorical[[f"probability({c})" for c in target]].to_numpy()
    np.testing.assert_allclose(probabilities[:2].sum(axis=1), 1.0, rtol=1e-15)
    assert np.isnan(probabilities[2]).all()
    most_probable = np.asarray(target)[probabilities[:2].argmax(axis=1)]
    assert predicted[:2].astype(str).tolist() == most_probable.tolist()


def test_ordinal_prediction_is_ordered():
    model = quillon.load(ORDINAL)
    frame = pd.read_csv(FAMILY_FIXTURES / "ordinal_model_fitted_input.csv")
    predicted = model.score(frame)["predicted"]
    assert predicted.cat.ordered and list(predicted.cat.categories) == list(model.target.categories)


def test_empty_data(glm, multinomial):
    for model, data in ((glm, glm_cases().iloc[:0]), (multinomial, {"wool": [], "breaks": []})):
        results = model.score(data)
        assert list(results.columns) == list(model.outputs) and len(results) == 0
        assert results["status"].dtype == np.int64


def tiled_cases(rows: int) -> pd.DataFrame:
    """GLM cases with absent and invalid values spread through them."""
    generator = np.random.default_rng(7)
    frame = pd.DataFrame(
        {
            "colour": generator.choice(["red", "green", "blue", "mauve", None], rows),
            "dose": generator.choice([1.0, 2.0, 3.0, np.nan], rows),
            "x": generator.normal(size=rows),
            "z": generator.normal(size=rows),
        }
    )
    frame.loc[frame.index % 11 == 0, "x"] = np.nan
    return frame


@pytest.mark.parametrize("threads", [2, 4, 7, 0])
def test_threads_give_the_results_of_one(glm, threads):
    cases = tiled_cases(50_001)
    expected = glm.score(cases, threads=1)
    assert (expected["status"] != 0).any() and (expected["status"] == 0).any()
    assert_same(glm.score(cases, threads=threads), expected)


@pytest.mark.parametrize("threads", [1, 4])
def test_a_2d_array_gives_what_its_columns_give(glm, linear, threads):
    # Past several batches of each slice, with absent values among them:
    # the general linear model scores case by case, the linear one by blocks.
    cases = tiled_cases(50_001)
    numeric = ["dose", "x", "z"]
    frame = pd.DataFrame(np.ascontiguousarray(cases[numeric].to_numpy()), columns=numeric)
    frame["colour"] = cases["colour"]  # assign() would copy the block into columns
    assert frame["x"].to_numpy().strides[0] == 8 * len(numeric)
    assert_same(glm.score(frame, threads=threads), glm.score(cases, threads=1))

    table = np.random.default_rng(3).normal(size=(50_001, 3))
    table[::97, 1] = np.nan
    table[5::89, 0] = 0.0
    rows = pd.DataFrame(table, columns=["x1", "x2", "other"])
    columns = {name: np.ascontiguousarray(table[:, i]) for i, name in enumerate(rows.columns)}
    assert_same(linear.score(rows, threads=threads), linear.score(columns, threads=1))


def test_threads_write_every_kind_of_result_in_place(multinomial):
    # Categorical results: each slice's scorer writes its category codes and
    # probabilities into the shared arrays; absent and unknown wool among them.
    rows = 50_001
    generator = np.random.default_rng(9)
    cases = pd.DataFrame(
        {"wool": generator.choice(["A", "B", "C", None], rows), "breaks": generator.uniform(10, 70, rows)}
    )
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", quillon.UnscoredRowsWarning)
        once = multinomial.score(cases, threads=1)
        split = multinomial.score(cases, threads=4)
    assert (once["status"] != 0).any() and once["predicted"].notna().any()
    assert_same(split, once)


def test_python_threads_share_a_model(glm):
    cases = tiled_cases(20_000)
    expected = glm.score(cases)
    outcomes = [None] * 6

    def score(slot):
        outcomes[slot] = glm.score(cases, threads=2)

    workers = [threading.Thread(target=score, args=(slot,)) for slot in range(len(outcomes))]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    for outcome in outcomes:
        assert_same(outcome, expected)


def test_pickled_model_scores_the_same(glm):
    restored = pickle.loads(pickle.dumps(glm))
    assert restored.inputs == glm.inputs and restored.outputs == glm.outputs
    assert_same(restored.score(glm_cases()), glm.score(glm_cases()))


def test_loads_equals_load(glm):
    assert_same(quillon.loads(GLM.read_text()).score(glm_cases()), glm.score(glm_cases()))
    assert_same(quillon.loads(GLM.read_bytes()).score(glm_cases()), glm.score(glm_cases()))


def test_datetime_field_takes_datetimes_and_iso_texts(tmp_path):
    # The example with x1 a date: days since 1970 enter the formula.
    document = LINEAR.read_text().replace(
        '<DataField name="x1" optype="continuous" dataType="double"/>',
        '<DataField name="x1" optype="continuous" dataType="dateDaysSince[1970]"/>',
    )
    model = quillon.loads(document)
    assert model.inputs[0].type == "datetime"
    x2 = [0.0, 0.0, 0.0]
    dates = model.score({"x1": pd.Series(pd.to_datetime(["1970-01-02", "1970-01-11", None])), "x2": x2})
    assert dates["predicted"].tolist()[:2] == [1.5 + 2 * 1, 1.5 + 2 * 10]
    assert dates["status"].tolist()[2] != 0
    texts = model.score({"x1": ["1970-01-02", "1970-01-11T00:00:00", None], "x2": x2})
    assert_same(texts, dates)


def test_datetime_column_for_a_numeric_field_is_refused(glm):
    cases = glm_cases().assign(x=pd.date_range("2024-01-01", periods=5))
    with pytest.raises(TypeError, match="'x'"):
        glm.score(cases)


def test_unscored_rows_are_counted_in_a_warning(linear):
    cases = {"x1": ["abc", "2", None], "x2": [1.0, 2.0, 3.0]}
    with pytest.warns(quillon.UnscoredRowsWarning,
                      match=r"2 of 3 rows not scored .*1 with status 90029, 1 with status 90032"):
        results = linear.score(cases)
    assert results["status"].tolist() == [90032, 0, 90029]


def test_unscored_rows_of_every_slice_and_batch_are_counted(glm):
    # 50,001 rows: several batches in each of four slices.
    cases = tiled_cases(50_001)
    with pytest.warns(quillon.UnscoredRowsWarning) as caught:
        results = glm.score(cases, threads=4)
    unscored = int((results["status"] != 0).sum())
    assert str(caught[0].message).startswith(f"{unscored} of 50001 rows not scored")


def test_all_warnings_are_quiet_for_complete_data(glm):
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        glm.score(glm_cases())


def test_other_python_threads_run_while_scoring(linear):
    # Held through the native call, the GIL would stop this thread's loop for
    # the whole of it; released, the loop is never stopped for long.
    cases = {"x1": np.random.default_rng(1).normal(size=3_000_000), "x2": np.ones(3_000_000)}
    done = threading.Event()
    took = []

    def score():
        start = time.perf_counter()
        linear.score(cases)
        took.append(time.perf_counter() - start)
        done.set()

    worker = threading.Thread(target=score)
    last, longest_gap = time.perf_counter(), 0.0
    worker.start()
    while not done.is_set():
        now = time.perf_counter()
        longest_gap, last = max(longest_gap, now - last), now
    worker.join()
    assert longest_gap < 0.5 * took[0], (longest_gap, took[0])
