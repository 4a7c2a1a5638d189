"""Runs the command line on the same rows and compares its output with the
package's results."""

from __future__ import annotations

import subprocess
import tempfile
from pathlib import Path
from typing import Sequence

import numpy as np
import pandas as pd


def read_cases(path: Path) -> pd.DataFrame:
    """A cases CSV as a pandas user reads it, with the tool's absent texts
    (an empty cell, NA) and exact numbers."""
    return pd.read_csv(path, keep_default_na=False, na_values=["", "NA"], float_precision="round_trip")


def cli_scores(cli: Path, model: Path, cases: Path, options: Sequence[str] = ()) -> pd.DataFrame:
    """`quillon score` of the file, as text cells ("" where empty)."""
    with tempfile.TemporaryDirectory() as scratch:
        out = Path(scratch) / "out.csv"
        run = subprocess.run(
            [str(cli), "score", str(model), str(cases), "-o", str(out), *options],
            capture_output=True,
            text=True,
        )
        assert run.returncode == 0, f"quillon score {model} failed ({run.returncode}): {run.stderr}"
        return pd.read_csv(out, dtype=str, keep_default_na=False)


def assert_equals_cli(results: pd.DataFrame, expected: pd.DataFrame, label: str) -> None:
    """The same columns (in whatever order the tool writes them), and per
    cell the same number (NaN for an empty cell), category text or status."""
    assert sorted(results.columns) == sorted(expected.columns), label
    assert len(results) == len(expected), label
    for name in expected.columns:
        column = results[name]
        cells = expected[name]
        if isinstance(column.dtype, pd.CategoricalDtype):
            got = column.astype(object).where(column.notna(), "").to_numpy()
            np.testing.assert_array_equal(got, cells.to_numpy(), err_msg=f"{label}: {name}")
        elif name == "status":
            assert column.dtype == np.int64, label
            np.testing.assert_array_equal(column.to_numpy(), cells.astype(np.int64).to_numpy(), err_msg=f"{label}: status")
        else:
            assert column.dtype == np.float64, f"{label}: {name} is {column.dtype}"
            numbers = np.array([float(cell) if cell else np.nan for cell in cells])
            np.testing.assert_array_equal(column.to_numpy(), numbers, err_msg=f"{label}: {name}")
