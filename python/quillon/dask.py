"""Scoring a Dask DataFrame partition by partition.

    >>> import dask.dataframe as dd, quillon.dask
    >>> frame = dd.read_parquet("cases/")
    >>> results = quillon.dask.score(frame, "model.pmml", threads=2)
    >>> results.compute()

Each worker process reads the model once, whatever the number of
partitions it scores; with a path the workers read the file themselves, so it
must be where they can see it (with a Model the document travels with the
tasks).
"""

from __future__ import annotations

import os
import warnings
from typing import Any, Union

import dask.dataframe as dd

from ._errors import MissingColumnWarning
from ._model import Model
from ._partition import PartitionScorer

__all__ = ["PartitionScorer", "score"]


def score(ddf: dd.DataFrame, model_or_path: Union[Model, str, "os.PathLike[str]"], **options: Any) -> dd.DataFrame:
    """The results of :meth:`quillon.Model.score` for every row of `ddf`.

    `options` are those of :meth:`quillon.Model.score` (``threads``,
    ``missing_policy``, ``prediction_only``, ``validation``); ``threads``
    applies within each partition. The result has `ddf`'s partitions and
    index, and the model's result columns.
    """
    if not isinstance(ddf, dd.DataFrame):
        raise TypeError(f"ddf must be a dask.dataframe.DataFrame, not {type(ddf).__name__}")
    scorer = PartitionScorer(model_or_path, **options)
    with warnings.catch_warnings():
        # The empty frame only gives the columns' types; a field it lacks
        # is named again when a partition lacks it.
        warnings.simplefilter("ignore", MissingColumnWarning)
        meta = scorer(ddf._meta)
    return ddf.map_partitions(scorer, meta=meta)
