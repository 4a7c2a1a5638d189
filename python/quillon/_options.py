"""The options of Model.score, checked before any work starts."""

from __future__ import annotations

import numbers
import os
from dataclasses import dataclass
from typing import Optional

# The command line's --missing-policy words; None keeps the model's own.
MISSING_POLICIES = ("substitute", "missing", "status", "ignore")


@dataclass(frozen=True)
class ScoreOptions:
    threads: int = 1
    missing_policy: str = ""  # "" keeps the model's own policy
    prediction_only: bool = False
    validation: bool = True


def score_options(
    threads: int = 1,
    missing_policy: Optional[str] = None,
    prediction_only: bool = False,
    validation: bool = True,
) -> ScoreOptions:
    if isinstance(threads, bool) or not isinstance(threads, numbers.Integral):
        raise TypeError(f"threads must be an int, not {type(threads).__name__}")
    if threads < 0:
        raise ValueError(f"threads must be 0 (one per CPU) or more, not {threads}")
    if missing_policy is not None and missing_policy not in MISSING_POLICIES:
        raise ValueError(
            f"missing_policy must be None or one of {', '.join(map(repr, MISSING_POLICIES))}, "
            f"not {missing_policy!r}"
        )
    for name, flag in (("prediction_only", prediction_only), ("validation", validation)):
        if not isinstance(flag, (bool, numbers.Integral)):
            raise TypeError(f"{name} must be a bool, not {type(flag).__name__}")
    return ScoreOptions(
        threads=int(threads) or (os.cpu_count() or 1),
        missing_policy=missing_policy or "",
        prediction_only=bool(prediction_only),
        validation=bool(validation),
    )
