# survival::clogit: a conditional logistic regression of matched sets. The
# document has no intercept and no baseline: quillon returns
# exp(x'beta) / (1 + exp(x'beta)), the conditional probability that the
# case is the one of a matched pair whose other member has x'beta = 0.

write_pmml.clogit <- function(fit, file, ...) {
  refuse_cox_form(fit)
  fit_terms <- fit$terms
  refuse_offset(fit_terms, "clogit")
  outcome <- survival_outcome(response_expression(fit_terms), time_field = FALSE)
  strata <- cox_strata(fit, fit_terms)
  coefficients <- coef(fit)
  design <- fit_design(fit_terms, fit$xlevels, fit$contrasts, coefficients,
                       intercept_coding = TRUE, skip = strata$term)
  parameters <- design$parameters$name
  model <- new_model_description(
    description = header_text(fit),
    attributes = list(modelType = "multinomialLogistic", algorithmName = "conditionalLogistic",
                      functionName = "classification", targetVariableName = outcome$target,
                      modelDF = format_df(fit$n - length(parameters))),
    target = data_field_spec(outcome$target, "categorical", "integer", c("1", "0")),
    design = design,
    pcells = param_cells(parameters, estimated(coefficients), "1"),
    pcov = covariance_cells(parameters, covariance_of(vcov(fit), coefficients)))
  write_document(model, file)
}
