"""Scoring one partition of a distributed data set at a time."""

from __future__ import annotations

import os
from typing import Any, Iterable, Iterator, Union

import pandas as pd

from . import _cache
from ._model import Model, _restore
from ._options import score_options


class PartitionScorer:
    """A picklable function from a pandas DataFrame to its results.

    It carries the model's document (or its path, read where the function
    runs) and the options of :meth:`quillon.Model.score`; each process that
    runs it parses the document once and keeps it for every later partition.
    ``quillon.dask.score`` maps it over a Dask DataFrame; with PySpark, pass
    :meth:`iter_batches` to ``mapInPandas`` with :meth:`spark_schema`.
    """

    def __init__(self, model_or_path: Union[Model, str, "os.PathLike[str]"], **options: Any) -> None:
        score_options(**options)  # a wrong option fails here, not on a worker
        if isinstance(model_or_path, Model):
            self._source = model_or_path._source
        elif isinstance(model_or_path, (str, os.PathLike)):
            self._source = _cache.path_source(model_or_path)
        else:
            raise TypeError(f"model_or_path must be a quillon.Model or a path, not {type(model_or_path).__name__}")
        self._options = options

    @property
    def model(self) -> Model:
        """This process's model."""
        return _restore(self._source)

    def __call__(self, frame: pd.DataFrame) -> pd.DataFrame:
        return self.model.score(frame, **self._options)

    def iter_batches(self, frames: Iterable[pd.DataFrame]) -> Iterator[pd.DataFrame]:
        """For PySpark's ``mapInPandas``: the results of each frame, with
        ``predicted`` of categorical results as plain texts (None where
        none), which Spark's Arrow conversion takes."""
        for frame in frames:
            results = self(frame)
            predicted = results["predicted"]
            if isinstance(predicted.dtype, pd.CategoricalDtype):
                results["predicted"] = predicted.astype(object).where(predicted.notna(), None)
            yield results

    def spark_schema(self) -> str:
        """The DDL schema of :meth:`iter_batches`' frames for ``mapInPandas``."""
        model = self.model
        kinds = {name: kind for name, kind in model._outputs}
        types = {"number": "double", "category": "string", "status": "bigint"}
        return ", ".join(f"`{name.replace('`', '``')}` {types[kinds[name]]}" for name in model.outputs)
