"""Builds the result DataFrame from the native scorer's arrays."""

from __future__ import annotations

from typing import Mapping, Sequence, Tuple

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

    The numeric columns arrive as one (columns x rows) float64 block, so the
    frame takes them without a copy.
    """
    block = arrays["numbers"]
    frame = pd.DataFrame(block.T, index=index, columns=list(arrays["number_names"]), copy=False)
    for position, (name, kind) in enumerate(outputs):
        if kind == "category":
            frame.insert(position, name, predicted_categories(arrays["category"], target))
        elif kind == "status":
            frame.insert(position, name, arrays["status"])
    return frame


def predicted_categories(codes: np.ndarray, target: Target) -> pd.Categorical:
    """The predicted category per row (missing where none), in the target's order."""
    return pd.Categorical.from_codes(
        codes, categories=list(target.categories), ordered=target.measure == "ordinal"
    )
