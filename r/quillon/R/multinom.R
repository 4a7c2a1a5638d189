# nnet::multinom: a multinomial logistic regression. The first level of the
# response is the reference category; every other level has a row of
# estimates. quillon returns the probability of each level.

write_pmml.multinom <- function(fit, file, ...) {
  fit_terms <- fit$terms
  refuse_offset(fit_terms, "multinom")
  levels <- fit$lev
  if (is.null(levels))
    quillon_stop("the multinom fit has a matrix response; only a factor response can be written")
  estimates <- coef(fit)
  if (!is.matrix(estimates))
    estimates <- matrix(estimates, nrow = 1L, dimnames = list(levels[2], names(estimates)))
  design <- build_design(fit_terms, fit$xlevels, fit$contrasts, colnames(estimates),
                         has_intercept(fit_terms))
  parameters <- design$parameters$name
  categories <- rownames(estimates)
  pcells <- unlist(lapply(categories, function(category) {
    param_cells(parameters, estimates[category, ], category)
  }), recursive = FALSE)
  covariance <- multinom_covariance(fit, categories, colnames(estimates))
  model <- new_model_description(
    description = header_text(fit),
    attributes = list(modelType = "multinomialLogistic", functionName = "classification",
                      targetVariableName = response_name(fit_terms),
                      modelDF = format_df(nrow(fit$residuals) - fit$edf)),
    target = data_field_spec(response_name(fit_terms), "categorical", "string", levels),
    design = design, pcells = pcells,
    pcov = covariance_cells(rep(parameters, length(categories)), covariance,
                            rep(categories, each = length(parameters))))
  write_document(model, file)
}

# vcov() of a multinom fit, its rows category by category as the cells are.
multinom_covariance <- function(fit, categories, columns) {
  covariance <- vcov(fit)
  expected <- if (length(categories) == 1L && !any(grepl(":", rownames(covariance), fixed = TRUE))) {
    columns
  } else {
    paste(rep(categories, each = length(columns)), columns, sep = ":")
  }
  if (!identical(rownames(covariance), expected))
    quillon_stop("the covariance matrix of the multinom fit does not have one row per ",
                 "category and parameter")
  covariance
}

refuse_offset <- function(fit_terms, kind) {
  if (!is.null(offset_expression(fit_terms)))
    quillon_stop(kind, " fits with an offset are not supported")
}
