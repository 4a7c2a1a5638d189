"""quillon.Model: a fitted regression model and its scoring."""

from __future__ import annotations

import os
import warnings
from typing import Any, Optional, Tuple, Union

import numpy as np
import pandas as pd

from . import _cache, _columns
from ._errors import MissingColumnWarning, UnscoredRowsWarning
from ._fields import Field, Target
from ._frame import frame_layout, results_frame
from ._options import score_options

PathLike = Union[str, "os.PathLike[str]"]

# The XML parser's limit on a document's size (SafeXmlParser::kMaxDocumentBytes).
_MAX_DOCUMENT_BYTES = 256 << 20


class Model:
    """A fitted regression model read from a PMML or karst-ml document.

    Made by :func:`quillon.load` or :func:`quillon.loads`. A Model may be
    used from several threads at once, and pickled: it travels as its
    document, which the receiving process parses once.
    """

    __slots__ = ("_native", "_source", "_inputs", "_target", "_outputs", "_layout")

    def __init__(self, native: Any, source: _cache.ModelSource) -> None:
        self._native = native
        self._source = source
        self._inputs = tuple(Field(n, t, m, r, tuple(c)) for n, t, m, r, c in native.inputs)
        name, measure, categories = native.target
        self._target = Target(name, measure, tuple(categories))
        self._outputs = tuple((name, kind) for name, kind in native.outputs)
        self._layout = frame_layout(self._outputs, self._target)

    @property
    def family(self) -> str:
        """The model family: "linear regression", "general linear",
        "generalized linear", "binary logistic", "multinomial logistic",
        "conditional logistic", "ordinal" or "Cox regression"."""
        return self._native.family

    @property
    def link(self) -> str:
        """The link function in PMML's words ("identity", "logit", ...); empty for Cox models."""
        return self._native.link

    @property
    def result_kind(self) -> str:
        """"continuous", "categorical", "conditional logistic" or "survival"."""
        return self._native.result_kind

    @property
    def target(self) -> Target:
        """The target field: name, measure and the categories in column order."""
        return self._target

    @property
    def inputs(self) -> Tuple[Field, ...]:
        """The fields a case is read with (not the target), in dictionary order."""
        return self._inputs

    @property
    def outputs(self) -> Tuple[str, ...]:
        """The names of the result columns that :meth:`score` returns, "status" last."""
        return tuple(name for name, _ in self._outputs)

    @property
    def name(self) -> str:
        """The name the document goes by in messages (its path for :func:`load`)."""
        return self._native.name

    def describe(self) -> str:
        """The model's display dump, as ``quillon describe`` prints it."""
        return self._native.describe()

    def __repr__(self) -> str:
        return f"<quillon.Model {self._native.summary()}>"

    def __reduce__(self):
        return (_restore, (self._source,))

    def score(
        self,
        data: Any,
        threads: int = 1,
        missing_policy: Optional[str] = None,
        prediction_only: bool = False,
        *,
        validation: bool = True,
    ) -> pd.DataFrame:
        """Score every row of `data`; one result row per input row, same index.

        Parameters
        ----------
        data : pandas.DataFrame, dict of columns, or numpy structured array
            Columns are matched to the fields of :attr:`inputs` by name;
            other columns are ignored. A field without a column is absent in
            every row (a :class:`quillon.MissingColumnWarning` names it).
            NaN, None, ``pandas.NA`` and NaT are absent values. Values
            convert as the field's type says:

            * numeric fields: float and integer columns (nullable ones too),
              booleans (False is 0, True is 1), texts that read as numbers;
            * text fields: strings, pandas categoricals, numbers (in their
              shortest form, 2.0 as "2"), booleans (the field's own spelling
              of true/false when it declares one, else 0/1 when those are its
              categories, else "false"/"true");
            * date-time fields: datetime64 columns without a time zone, or
              ISO texts ("2024-05-01", "2024-05-01T12:30:00").

            A value that does not convert, or that its field does not allow,
            is an invalid value of its row: the row's ``status`` says so (or
            the missing-value policy acts); it never raises. When any row is
            not scored, a :class:`quillon.UnscoredRowsWarning` counts them by
            status code.
        threads : int, default 1
            Scorers working at once, each taking the next batch of rows when
            it is free (0: one per CPU). The GIL is released while they work.
            The results do not depend on it.
        missing_policy : {None, "substitute", "missing", "status", "ignore"}
            What a row with an absent or invalid predictor value gets:

            * None: the model family's own policy (substitution for most);
            * "substitute": the field's declared replacement value, for
              covariates also the field's fallback; without one, as "missing";
            * "missing": no prediction (NaN) and status 90029;
            * "status": status 90029 without writing the missing prediction
              (the row's numbers are NaN all the same, as for every row whose
              status is not 0);
            * "ignore": no check at all; the value is used as it is.
        prediction_only : bool, default False
            Compute only ``predicted``; the other columns are NaN.
        validation : bool, default True
            False: values are not checked against their fields (declared
            categories, intervals, missing values) and no policy applies.

        Returns
        -------
        pandas.DataFrame
            The command line's columns (see :attr:`outputs`), all numbers
            float64 with NaN where the command line writes an empty cell:

            * continuous results (linear, general linear, generalized linear
              with a continuous target): ``predicted``, ``stddev`` (standard
              error of the prediction), ``ci_lower``, ``ci_upper`` (the 95%
              confidence interval); the last three NaN when the document has
              no covariance matrix or no degrees of freedom;
            * categorical results (binary and multinomial logistic, ordinal,
              generalized linear with a two-category target): ``predicted``
              (a pandas.Categorical over ``target.categories``, ordered for an
              ordinal target), one ``probability(<category>)`` per category,
              ``confidence``;
            * conditional logistic: ``predicted``, the probability of the
              first category;
            * Cox regression: ``predicted`` (the survival probability at the
              row's time) and ``cumhazard``;

            then ``status`` (int64): 0 for a scored row, else its code, such
            as 90029 (an absent predictor value), 90032 (a value its field
            declares invalid), 90017 (a factor value outside its contrast
            matrix) or 90030 (a result that is not a finite number). A row
            whose status is not 0 is NaN (no category) in every other column.

        Raises
        ------
        TypeError, ValueError
            `data` or an option is not what it should be; the message names
            the column or the option.
        """
        options = score_options(threads, missing_policy, prediction_only, validation)
        table = _columns.as_table(data)
        columns = self._native_columns(table)
        arrays = self._native.score(
            columns,
            table.rows,
            options.threads,
            options.missing_policy,
            options.prediction_only,
            options.validation,
        )
        if arrays["unscored"]:
            _warn_of_unscored_rows(arrays["status"], self.name)
        return results_frame(arrays, self._layout, table.index)

    def _native_columns(self, table: _columns.Table) -> list:
        columns, absent = [], []
        for field in self._inputs:
            values = _columns.lookup(table, field.name)
            if values is None:
                absent.append(field.name)
            else:
                columns.append(_columns.to_native(field, values))
        if absent:
            warnings.warn(
                f"no column for field{'s' if len(absent) > 1 else ''} {', '.join(map(repr, absent))} "
                f"of {self.name}: absent in every row",
                MissingColumnWarning,
                stacklevel=3,
            )
        return columns


def _warn_of_unscored_rows(status, name: str) -> None:
    # As the command line's summary does: rows without a score never pass
    # without a word.
    codes, counts = np.unique(status[status != 0], return_counts=True)
    if len(codes) == 0:
        return
    by_code = ", ".join(f"{count} with status {code}" for code, count in zip(codes, counts))
    warnings.warn(
        f"{counts.sum()} of {len(status)} rows not scored by {name} ({by_code}); "
        "see the status column",
        UnscoredRowsWarning,
        stacklevel=3,
    )


def load(path: PathLike, *, plugin: str = "") -> Model:
    """Reads the model document at `path`.

    Raises FileNotFoundError (or another OSError) when the file cannot be
    read, and :class:`quillon.DocumentError` (with ``.code``) when the
    document is refused. `plugin` names a plug-in library to read it with
    instead of the installed ones.
    """
    name = os.fspath(path)
    with open(name, "rb") as document:
        # A device or pipe that never ends stops one byte past the parser's
        # limit, which then refuses the document as too long.
        text = document.read(_MAX_DOCUMENT_BYTES + 1)
    return loads(text, name=name, plugin=plugin)


def loads(text: Union[str, bytes], *, name: str = "<string>", plugin: str = "") -> Model:
    """Reads a model document from `text` (str, or bytes in the encoding
    the document declares); `name` stands for it in messages."""
    if not isinstance(text, (str, bytes, bytearray)):
        raise TypeError(f"text must be str or bytes, not {type(text).__name__}")
    source = _cache.text_source(text, name, plugin)
    return Model(source.parse(), source)


def _restore(source: _cache.ModelSource) -> Model:
    return Model(_cache.shared_native_model(source), source)
