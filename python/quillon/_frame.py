"""Builds the result DataFrame from the native scorer's arrays."""

from __future__ import annotations

import itertools
from dataclasses import dataclass
from typing import Mapping, Optional, Sequence, Tuple

import numpy as np
import pandas as pd

from ._fields import Target


@dataclass(frozen=True)
class _Piece:
    kind: str  # "number", "category" or "status"
    columns: pd.Index
    first: int = 0  # of a "number" piece: its first row in the block of numbers


@dataclass(frozen=True)
class FrameLayout:
    """What a model's result frame is made of, worked out once per model.

    The numeric columns arrive as one (columns x rows) float64 block; each
    run of them becomes a frame over rows of that block, the other columns
    frames of their own, and the pieces are joined without a copy (inserting
    a column would copy it, and a frame built from a dict would consolidate
    the block). The column indexes and the categorical dtype are made here,
    not per call.
    """

    pieces: Tuple[_Piece, ...]
    categories: Optional[pd.CategoricalDtype]


def frame_layout(outputs: Sequence[Tuple[str, str]], target: Target) -> FrameLayout:
    """The layout for `outputs` ((name, kind) pairs, in column order)."""
    pieces = []
    taken = 0  # rows of the block already in pieces
    for numeric, group in itertools.groupby(outputs, key=lambda output: output[1] == "number"):
        if numeric:
            names = [name for name, _ in group]
            pieces.append(_Piece("number", pd.Index(names, dtype=object), taken))
            taken += len(names)
        else:
            pieces.extend(_Piece(kind, pd.Index([name], dtype=object)) for name, kind in group)
    categories = None
    if any(piece.kind == "category" for piece in pieces):
        categories = pd.CategoricalDtype(list(target.categories), ordered=target.measure == "ordinal")
    return FrameLayout(tuple(pieces), categories)


def results_frame(arrays: Mapping[str, object], layout: FrameLayout, index: pd.Index) -> pd.DataFrame:
    """One row per case, the columns in the order of the layout."""
    frames = [_piece_frame(arrays, layout, piece, index) for piece in layout.pieces]
    if len(frames) == 1:
        return frames[0]
    return pd.concat(frames, axis=1, copy=False)


def _piece_frame(arrays: Mapping[str, object], layout: FrameLayout, piece: _Piece, index: pd.Index) -> pd.DataFrame:
    if piece.kind == "number":
        rows = arrays["numbers"][piece.first : piece.first + len(piece.columns)]
        return pd.DataFrame(rows.T, index=index, columns=piece.columns, copy=False)
    if piece.kind == "category":
        predicted = pd.Categorical.from_codes(arrays["category"], dtype=layout.categories)
        return pd.Series(predicted, index=index, name=piece.columns[0], copy=False).to_frame()
    status = arrays["status"]
    return pd.DataFrame(status.reshape(-1, 1), index=index, columns=piece.columns, copy=False)
