"""Exceptions raised by quillon."""

from __future__ import annotations


class DocumentError(Exception):
    """The model document was refused: it is not a model quillon can score.

    ``code`` is the six-digit reason code the command line prints as
    ``error <code>: <message>`` (for instance 260501 for XML that is not
    well-formed or asks for something refused).
    """

    def __init__(self, message: str, code: int = 0) -> None:
        super().__init__(message)
        self.code = code

    def __reduce__(self):
        # Keeps the code when the error travels between processes (Dask).
        return (type(self), (str(self), self.code))


class MissingColumnWarning(UserWarning):
    """Fields the model reads have no column in the data: absent in every row."""


class UnscoredRowsWarning(UserWarning):
    """Some rows were not scored: their ``status`` is not 0 and their numbers are NaN."""
