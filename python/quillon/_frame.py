"""Builds the result DataFrame from the native scorer's arrays."""

from __future__ import annotations

import itertools
from typing import List, Mapping, Sequence, Tuple

import numpy as np
import pandas as pd

from ._fields import Target


def results_frame(
    arrays: Mapping[str, object],
    outputs: Sequence[Tuple[str, str]],
    target: Target,
    index: pd.Index,
) -> pd.DataFrame:
    """One row per case, in the order of `outputs` ((name, kind) pairs).

    The numeric columns arrive as one (columns x rows) float64 block; each
    run of them becomes a frame over rows of that block, and the pieces are
    joined without a copy (inserting a column would copy it, and a frame
    built from a dict would consolidate the block).
    """
    block = arrays["numbers"]
    pieces: List[pd.DataFrame] = []
    taken = 0  # rows of the block already in pieces
    for numeric, group in itertools.groupby(outputs, key=lambda output: output[1] == "number"):
        if numeric:
            names = [name for name, _ in group]
            rows = block[taken : taken + len(names)]
            pieces.append(pd.DataFrame(rows.T, index=index, columns=names, copy=False))
            taken += len(names)
        else:
            for name, kind in group:
                pieces.append(pd.DataFrame({name: _other_column(arrays, kind, target)}, index=index, copy=False))
    if len(pieces) == 1:
        return pieces[0]
    return pd.concat(pieces, axis=1, copy=False)


def _other_column(arrays: Mapping[str, object], kind: str, target: Target):
    if kind == "category":
        return predicted_categories(arrays["category"], target)
    return arrays["status"]


def predicted_categories(codes: np.ndarray, target: Target) -> pd.Categorical:
    """The predicted category per row (missing where none), in the target's order."""
    return pd.Categorical.from_codes(
        codes, categories=list(target.categories), ordered=target.measure == "ordinal"
    )
