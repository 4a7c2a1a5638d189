"""The result frame holds the scorer's arrays as they are."""

from __future__ import annotations

import numpy as np
import pandas as pd
import pytest

from quillon._fields import Target
from quillon._frame import frame_layout, results_frame

LAYOUTS = {
    "continuous": (
        [("predicted", "number"), ("stddev", "number"), ("ci_lower", "number"), ("ci_upper", "number"),
         ("status", "status")],
        Target("y", "continuous", ()),
    ),
    "categorical": (
        [("predicted", "category"), ("probability(a)", "number"), ("probability(b)", "number"),
         ("confidence", "number"), ("status", "status")],
        Target("t", "ordinal", ("a", "b")),
    ),
}


@pytest.mark.parametrize("layout", LAYOUTS)
def test_frame_takes_the_arrays_without_a_copy(layout):
    outputs, target = LAYOUTS[layout]
    names = [name for name, kind in outputs if kind == "number"]
    rows = 6
    arrays = {
        "numbers": np.arange(len(names) * rows, dtype=np.float64).reshape(len(names), rows),
        "category": np.array([0, 1, -1, 1, 0, 0], dtype=np.int32),
        "status": np.array([0, 0, 90029, 0, 0, 0], dtype=np.int64),
    }
    index = pd.Index(list("uvwwxy"), name="id")  # repeated labels too
    frame = results_frame(arrays, frame_layout(outputs, target), index)

    assert list(frame.columns) == [name for name, _ in outputs]
    assert frame.index is index
    for position, name in enumerate(names):
        column = frame[name].to_numpy()
        assert np.shares_memory(column, arrays["numbers"][position])
        assert column.tolist() == arrays["numbers"][position].tolist()
    assert np.shares_memory(frame["status"].to_numpy(), arrays["status"])
    assert frame["status"].dtype == np.int64
    if layout == "categorical":
        predicted = frame["predicted"].array
        assert predicted.ordered and list(predicted.categories) == ["a", "b"]
        assert predicted.tolist()[:3] == ["a", "b", np.nan]
