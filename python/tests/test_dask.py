"""Distributed scoring: a partitioned data set on two worker processes gives
what scoring the whole frame at once gives, and each process reads the model
once. The partition function is also PySpark's mapInPandas function."""

from __future__ import annotations

import pickle

import numpy as np
import pandas as pd
import pytest

import quillon
from conftest import FAMILY_FIXTURES
from test_inputs import GLM, MULTINOMIAL, assert_same, tiled_cases

dd = pytest.importorskip("dask.dataframe")
distributed = pytest.importorskip("distributed")
import quillon.dask  # noqa: E402  (needs dask)


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(
        n_workers=2, threads_per_worker=2, processes=True, dashboard_address=None
    ) as cluster, distributed.Client(cluster) as client:
        yield client


def parsed_documents() -> int:
    from quillon import _cache

    return len(_cache._natives)


def forget_documents() -> None:
    from quillon import _cache

    _cache._natives.clear()


def test_dask_by_path_equals_the_whole_frame(client):
    frame = tiled_cases(30_000).set_axis(pd.RangeIndex(1_000, 31_000))
    client.run(forget_documents)
    results = quillon.dask.score(dd.from_pandas(frame, npartitions=12), str(GLM), threads=2)
    computed = results.compute()
    assert_same(computed, quillon.load(GLM).score(frame))
    assert dict(results.dtypes) == dict(computed.dtypes)
    per_worker = client.run(parsed_documents)
    assert len(per_worker) == 2 and max(per_worker.values()) == 1, per_worker


def test_dask_with_a_model_and_categorical_results(client):
    generator = np.random.default_rng(3)
    frame = pd.DataFrame(
        {"wool": generator.choice(["A", "B", None], 5_000), "breaks": generator.uniform(10, 70, 5_000)}
    )
    model = quillon.load(MULTINOMIAL)
    results = quillon.dask.score(dd.from_pandas(frame, npartitions=5), model, missing_policy="missing")
    assert isinstance(results.dtypes["predicted"], pd.CategoricalDtype)
    assert_same(results.compute(), model.score(frame, missing_policy="missing"))


def test_dask_refuses_a_wrong_option_before_running():
    frame = dd.from_pandas(pd.DataFrame({"x": [1.0]}), npartitions=1)
    with pytest.raises(ValueError, match="missing_policy"):
        quillon.dask.score(frame, str(GLM), missing_policy="drop")
    with pytest.raises(TypeError, match="dask.dataframe.DataFrame"):
        quillon.dask.score(pd.DataFrame({"x": [1.0]}), str(GLM))


def test_partition_scorer_for_spark():
    scorer = pickle.loads(pickle.dumps(quillon.dask.PartitionScorer(str(MULTINOMIAL))))
    frame = pd.read_csv(FAMILY_FIXTURES / "mlr_model_fitted_multinom_input.csv")
    batches = [frame.iloc[:7], frame.iloc[7:]]
    combined = pd.concat(list(scorer.iter_batches(iter(batches))))
    expected = quillon.load(MULTINOMIAL).score(frame)
    expected["predicted"] = expected["predicted"].astype(object)
    assert_same(combined, expected)
    categories = scorer.model.target.categories
    assert scorer.spark_schema() == ", ".join(
        ["`predicted` string"] + [f"`probability({c})` double" for c in categories] + ["`confidence` double", "`status` bigint"]
    )
