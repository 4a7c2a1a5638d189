"""Score fitted regression models (PMML GeneralRegressionModel and
RegressionModel, karst-ml) over pandas data.

    >>> import quillon
    >>> model = quillon.load("linear.pmml")
    >>> model.inputs                      # what the data must hold
    >>> results = model.score(frame)      # predicted, stddev, ci_lower, ci_upper, status

``quillon.dask.score`` scores a Dask DataFrame partition by partition.
"""

from ._errors import DocumentError, MissingColumnWarning, UnscoredRowsWarning
from ._fields import Field, Target
from ._model import Model, load, loads
from ._quillon import __version__

__all__ = ["__version__", "DocumentError", "Field", "MissingColumnWarning", "Model", "Target",
           "UnscoredRowsWarning", "load", "loads"]
