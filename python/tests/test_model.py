"""What a model says about itself."""

from __future__ import annotations

import quillon
from conftest import EXAMPLES, FAMILY_FIXTURES


def test_continuous_model():
    model = quillon.load(FAMILY_FIXTURES / "glr_model_r_lm.pmml")
    assert model.family == "general linear"
    assert model.result_kind == "continuous"
    assert model.target == quillon.Target("y", "continuous", ())
    assert [(f.name, f.role) for f in model.inputs] == [
        ("colour", "factor"),
        ("dose", "factor"),
        ("x", "covariate"),
        ("z", "covariate"),
    ]
    assert [f.type for f in model.inputs if f.name != "dose"] == ["text", "number", "number"]
    colour, dose = model.inputs[:2]
    assert colour.categories == ("red", "green", "blue") and colour.measure == "nominal"
    assert dose.categories == ("1", "2")
    assert model.outputs == ("predicted", "stddev", "ci_lower", "ci_upper", "status")
    assert "general linear" in repr(model) or "GLRModel" in repr(model)


def test_categorical_model():
    model = quillon.load(FAMILY_FIXTURES / "mlr_model_fitted_multinom.pmml")
    assert model.family == "multinomial logistic"
    assert model.result_kind == "categorical"
    assert model.target.name == "tension" and set(model.target.categories) == {"L", "M", "H"}
    probabilities = tuple(f"probability({c})" for c in model.target.categories)
    assert model.outputs == ("predicted", *probabilities, "confidence", "status")


def test_survival_model():
    model = quillon.load(FAMILY_FIXTURES / "cox_model_fitted_coxph_strata.pmml")
    assert model.family == "Cox regression"
    assert model.outputs == ("predicted", "cumhazard", "status")
    roles = {field.name: field.role for field in model.inputs}
    assert (roles["sex"], roles["age"], roles["ecog"]) == ("stratum", "covariate", "factor")


def test_name_is_the_path():
    path = EXAMPLES / "linear.pmml"
    assert quillon.load(path).name == str(path)
    assert quillon.loads(path.read_text(), name="mine").name == "mine"
