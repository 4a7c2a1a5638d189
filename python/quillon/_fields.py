"""What a model reads and gives: its fields, target and result columns."""

from __future__ import annotations

from dataclasses import dataclass
from typing import Tuple


@dataclass(frozen=True)
class Field:
    """An input field of the model, as a column of the data should supply it.

    ``type``: "number", "text" or "datetime"; ``measure``: "continuous",
    "nominal" or "ordinal"; ``role``: what the model does with it ("factor",
    "covariate", "time", "stratum", "subject", "trials", "offset", "input",
    or "other" when only a derived field reads it); ``categories``: the
    declared values, in document order.
    """

    name: str
    type: str
    measure: str
    role: str
    categories: Tuple[str, ...] = ()


@dataclass(frozen=True)
class Target:
    """The model's target. ``categories`` is the order of the categorical
    result columns (for an ordinal target, its ordinal order); empty for a
    continuous target. ``name`` is empty when the model names no target."""

    name: str
    measure: str
    categories: Tuple[str, ...] = ()
