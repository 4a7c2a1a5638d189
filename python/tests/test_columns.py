"""The texts that numbers and booleans stand for in text fields."""

from __future__ import annotations

import pytest

from quillon import Field
from quillon._columns import boolean_texts, number_text, text_of


@pytest.mark.parametrize(
    "value, text",
    [(2.0, "2"), (-0.0, "0"), (0.1, "0.1"), (1.5e-7, "1.5e-07"), (123456789012345.0, "123456789012345"), (1e20, "1e+20")],
)
def test_number_text_is_shortest_and_whole_numbers_have_no_point(value, text):
    assert number_text(value) == text
    assert float(text) == value


@pytest.mark.parametrize(
    "categories, texts",
    [
        (("TRUE", "FALSE"), ("FALSE", "TRUE")),
        (("yes", "no"), ("false", "true")),
        (("0", "1"), ("0", "1")),
        ((), ("false", "true")),
    ],
)
def test_booleans_take_the_fields_spelling(categories, texts):
    field = Field("flag", "text", "nominal", "factor", categories)
    assert boolean_texts(field) == texts
    assert (text_of(field, False), text_of(field, True)) == texts


def test_unsupported_values_name_the_column():
    field = Field("colour", "text", "nominal", "factor", ())
    with pytest.raises(TypeError, match="'colour'.*list"):
        text_of(field, ["red"])
