# lm: a general linear model. The document carries the covariance matrix
# and the residual degrees of freedom, so quillon returns the standard error
# of the mean and the t interval that predict(interval = "confidence") gives.

write_pmml.lm <- function(fit, file, ...) {
  fit_terms <- terms(fit)
  if (!is.null(offset_expression(fit_terms, fit$call$offset)))
    quillon_stop("lm fits with an offset are not supported: write the model as ",
                 "glm(family = gaussian) instead")
  coefficients <- coef(fit)
  design <- fit_design(fit_terms, fit$xlevels, fit$contrasts, coefficients,
                       has_intercept(fit_terms))
  parameters <- design$parameters$name
  model <- new_model_description(
    description = header_text(fit),
    attributes = list(modelType = "generalLinear", algorithmName = "lm",
                      functionName = "regression", targetVariableName = response_name(fit_terms),
                      modelDF = format_df(fit$df.residual)),
    target = data_field_spec(response_name(fit_terms), "continuous", "double"),
    design = design,
    pcells = param_cells(parameters, estimated(coefficients)),
    pcov = covariance_cells(parameters, covariance_of(vcov(fit), coefficients)))
  write_document(model, file)
}

write_pmml.mlm <- function(fit, file, ...) {
  refuse_class(fit, "a linear model with several responses")
}
