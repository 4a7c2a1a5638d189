"""Turns the caller's table into the columns the native scorer reads.

A column reaches the scorer in one of two forms:

* ``("number", name, values)``: a contiguous float64 array, NaN where the
  value is absent;
* ``("text", name, labels, codes)``: the distinct texts and, per row, the
  int32 position of the row's text among them, -1 where the value is absent.

The text form is what :func:`pandas.factorize` gives, so a column of a
million strings crosses into C++ as a handful of labels and one int array.
"""

from __future__ import annotations

import datetime
import decimal
import math
import numbers
from collections.abc import Mapping
from dataclasses import dataclass
from typing import Any, List, Sequence, Tuple, Union

import numpy as np
import pandas as pd
from pandas.api import types as ptypes

NumberColumn = Tuple[str, str, np.ndarray]
TextColumn = Tuple[str, str, List[str], np.ndarray]
NativeColumn = Union[NumberColumn, TextColumn]

# What pandas.api.types.infer_dtype reports for object columns that hold
# numbers only (absent values skipped).
_NUMERIC_INFERRED = {"integer", "floating", "mixed-integer-float", "decimal", "boolean"}


@dataclass
class Table:
    """The caller's data seen as named one-dimensional columns."""

    columns: Mapping[str, Any]
    rows: int
    index: pd.Index


def as_table(data: Any) -> Table:
    """Accepts a DataFrame, a dict of columns or a numpy structured array."""
    if isinstance(data, pd.DataFrame):
        return Table(data, len(data), data.index)
    if isinstance(data, np.ndarray):
        if data.dtype.names is None:
            raise TypeError(
                "data: a plain numpy array has no column names; pass a structured array, "
                "a pandas.DataFrame or a dict of columns"
            )
        if data.ndim != 1:
            raise ValueError(f"data: a structured array must be one-dimensional, not {data.ndim}-dimensional")
        return Table({name: data[name] for name in data.dtype.names}, len(data), pd.RangeIndex(len(data)))
    if isinstance(data, Mapping):
        return _dict_table(data)
    raise TypeError(
        "data must be a pandas.DataFrame, a dict of columns or a numpy structured array, "
        f"not {type(data).__name__}"
    )


def _dict_table(data: Mapping) -> Table:
    rows = None
    first = None
    for name, values in data.items():
        length = _length_of(name, values)
        if rows is None:
            rows, first = length, name
        elif length != rows:
            raise ValueError(f"column {name!r} has {length} values, column {first!r} has {rows}")
    rows = rows or 0
    return Table(data, rows, pd.RangeIndex(rows))


def _length_of(name: Any, values: Any) -> int:
    if isinstance(values, (str, bytes)) or not hasattr(values, "__len__"):
        raise TypeError(f"column {name!r} must be an array, a list or a Series, not {type(values).__name__}")
    shape = getattr(values, "shape", None)
    if shape is not None and len(shape) != 1:
        raise ValueError(f"column {name!r} must be one-dimensional, not of shape {shape}")
    return len(values)


def lookup(table: Table, name: str) -> Any:
    """The column called `name`, or None when the table has none."""
    columns = table.columns
    if isinstance(columns, pd.DataFrame):
        if name not in columns.columns:
            return None
        column = columns[name]
        if isinstance(column, pd.DataFrame):
            raise ValueError(f"column {name!r} appears {column.shape[1]} times in the DataFrame")
        return column
    return columns.get(name)


def to_native(field, values: Any) -> NativeColumn:
    """Converts one column for `field` (a quillon.Field) as its type says."""
    name = field.name
    array = _as_array(name, values)
    if field.type == "number" and isinstance(array, np.ndarray) and array.dtype == np.float64:
        return ("number", name, array)  # the common case, before the type tests below
    if isinstance(array.dtype, pd.CategoricalDtype):
        return _categorical(field, array)
    if ptypes.is_bool_dtype(array.dtype):
        return _boolean(field, array)
    if ptypes.is_numeric_dtype(array.dtype):
        if ptypes.is_complex_dtype(array.dtype):
            raise TypeError(f"column {name!r} holds complex numbers, which no field type takes")
        if field.type == "number":
            return ("number", name, _float64(array))
        # A text field's numbers are its labels (4 as "4"); a date-time
        # field reads a number text as seconds since 1970.
        return _factorized(field, array)
    if ptypes.is_datetime64_any_dtype(array.dtype):
        return _datetimes(field, array)
    if ptypes.is_timedelta64_dtype(array.dtype):
        raise TypeError(f"column {name!r} holds time spans, which no field type takes")
    return _objects(field, array)


def _as_array(name: str, values: Any):
    """A numpy array or a pandas extension array of the column's values."""
    if isinstance(values, (pd.Series, pd.Index)):
        if ptypes.is_extension_array_dtype(values.dtype):
            return values.array
        return values.to_numpy()
    if isinstance(values, np.ndarray):
        if values.ndim != 1:
            raise ValueError(f"column {name!r} must be one-dimensional, not of shape {values.shape}")
        if values.dtype.kind == "S":
            return _decoded(name, values)
        return values
    if isinstance(values, pd.api.extensions.ExtensionArray):
        return values
    if isinstance(values, (str, bytes)) or not isinstance(values, Sequence):
        raise TypeError(f"column {name!r} must be an array, a list or a Series, not {type(values).__name__}")
    # pandas.array infers nullable types, so [1, None] stays numeric and
    # ["a", 1.5] is not turned into the texts of a numpy unicode array.
    return pd.array(list(values))


def _decoded(name: str, values: np.ndarray) -> np.ndarray:
    try:
        return np.char.decode(values, "utf-8").astype(object)
    except UnicodeDecodeError as error:
        raise ValueError(f"column {name!r} holds bytes that are not UTF-8: {error}") from None


def _float64(array) -> np.ndarray:
    if isinstance(array, np.ndarray):
        # No copy of a float64 column, strided or not: the scorer gathers
        # strided ones a batch at a time.
        return np.asarray(array, dtype=np.float64)
    return array.to_numpy(dtype=np.float64, na_value=np.nan)


def _categorical(field, array: pd.Categorical) -> NativeColumn:
    """Converts the categories once, then picks them by each row's code."""
    codes = np.asarray(array.codes)
    inner = to_native(field, pd.Index(array.categories))
    if inner[0] == "number":
        numbers_of_categories = np.append(inner[2], np.nan)  # code -1 picks NaN
        return ("number", field.name, np.ascontiguousarray(numbers_of_categories[codes]))
    _, name, labels, category_codes = inner
    picked = np.append(category_codes, -1)[codes]
    return ("text", name, labels, np.ascontiguousarray(picked, dtype=np.int32))


def _boolean(field, array) -> NativeColumn:
    if field.type == "text":
        false_text, true_text = boolean_texts(field)
        codes = _float64(array)
        coded = np.where(np.isnan(codes), -1, codes).astype(np.int32)
        return ("text", field.name, [false_text, true_text], coded)
    return ("number", field.name, _float64(array))


def boolean_texts(field) -> Tuple[str, str]:
    """The texts that False and True stand for in a text field.

    The field's own spelling of true/false when it declares one (R writes
    TRUE/FALSE), else 0/1 when those are its categories, else false/true.
    """
    by_lower = {category.lower(): category for category in field.categories}
    if "false" in by_lower and "true" in by_lower:
        return by_lower["false"], by_lower["true"]
    if {"0", "1"} <= set(field.categories):
        return "0", "1"
    return "false", "true"


def _datetimes(field, array) -> NativeColumn:
    name = field.name
    if field.type == "number":
        raise TypeError(f"column {name!r} holds dates or times, but field {name!r} is numeric")
    if isinstance(array.dtype, pd.DatetimeTZDtype):
        raise TypeError(
            f"column {name!r} has time zone {array.dtype.tz}; the model's date-times have none: "
            "convert it (for instance .dt.tz_convert(None)) before scoring"
        )
    values = np.asarray(array, dtype="datetime64[us]")
    absent = np.isnat(values)
    texts = np.datetime_as_string(values, unit="auto").astype(object)
    texts[absent] = None
    return _factorized(field, texts)


def _objects(field, array) -> NativeColumn:
    inferred = ptypes.infer_dtype(array, skipna=True)
    if inferred == "empty":
        if field.type == "text":
            return ("text", field.name, [], np.full(len(array), -1, dtype=np.int32))
        return ("number", field.name, np.full(len(array), np.nan))
    if inferred == "bytes":
        array = _decoded(field.name, np.asarray(array, dtype="S"))
    if field.type == "number" and inferred in _NUMERIC_INFERRED:
        return ("number", field.name, _numbers_of_objects(field.name, array))
    return _factorized(field, array)


def _numbers_of_objects(name: str, array) -> np.ndarray:
    series = pd.Series(np.asarray(array, dtype=object), copy=False)
    try:
        return np.ascontiguousarray(pd.to_numeric(series, errors="raise").to_numpy(dtype=np.float64, na_value=np.nan))
    except (TypeError, ValueError) as error:
        raise TypeError(f"column {name!r}: {error}") from None


def _factorized(field, array) -> TextColumn:
    try:
        codes, uniques = pd.factorize(array, use_na_sentinel=True)
    except TypeError as error:  # unhashable values: lists, dicts, ...
        raise TypeError(f"column {field.name!r} holds values that are not texts or numbers: {error}") from None
    labels = [text_of(field, value) for value in uniques]
    return ("text", field.name, labels, np.ascontiguousarray(codes, dtype=np.int32))


def text_of(field, value: Any) -> str:
    """The text that one value of a column stands for."""
    if isinstance(value, str):
        return value
    if isinstance(value, (bool, np.bool_)):
        return boolean_texts(field)[int(value)]
    if isinstance(value, numbers.Integral):
        return str(int(value))
    if isinstance(value, numbers.Real):
        return number_text(float(value))
    if isinstance(value, decimal.Decimal):
        return str(value)
    if isinstance(value, bytes):
        try:
            return value.decode("utf-8")
        except UnicodeDecodeError as error:
            raise ValueError(f"column {field.name!r} holds bytes that are not UTF-8: {error}") from None
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        return value.isoformat()
    raise TypeError(f"column {field.name!r} holds a {type(value).__name__} ({value!r}), which no field type takes")


def number_text(value: float) -> str:
    """The shortest text that reads back to `value`; whole numbers without a point."""
    if math.isfinite(value) and value.is_integer() and abs(value) < 1e16:
        return str(int(value))
    return repr(value)
