# MASS::polr: a cumulative link model, P(Y <= j) = F(zeta_j - eta). It is
# written as the ordinal generalized linear model, which scores
# F(theta_j - eta) with the estimates as polr has them: the thresholds are
# the first parameter, one cell per boundary, and the slopes follow.

polr_links <- c(logistic = "logit", probit = "probit", cloglog = "cloglog", loglog = "loglog",
                cauchit = "cauchit")

write_pmml.polr <- function(fit, file, ...) {
  fit_terms <- fit$terms
  levels <- fit$lev
  link <- polr_links[[fit$method]]
  offset <- offset_input(offset_expression(fit_terms))
  slopes <- polr_slopes(fit, fit_terms)
  design <- threshold_first(fit_design(fit_terms, fit$xlevels, fit$contrasts, slopes,
                                       intercept_coding = TRUE))
  parameters <- design$parameters$name
  boundaries <- levels[-length(levels)]
  pcells <- c(param_cells(rep(parameters[1], length(boundaries)), fit$zeta, boundaries),
              param_cells(parameters[-1], estimated(slopes)))
  model <- new_model_description(
    description = header_text(fit),
    attributes = list(modelType = "ordinalMultinomial", algorithmName = "glm",
                      functionName = "classification",
                      targetVariableName = response_name(fit_terms),
                      modelDF = format_df(fit$df.residual), cumulativeLink = link,
                      distribution = "multinomial", offsetVariable = offset$field),
    target = data_field_spec(response_name(fit_terms), "ordinal", "string", levels),
    design = design, pcells = pcells,
    pcov = polr_covariance_cells(fit, parameters, boundaries),
    inputs = offset$inputs, derived_inputs = offset$derived)
  write_document(model, file)
}

# The slopes, one per model-matrix column: polr drops the columns of a
# rank-deficient design (a level without cases), which are NA here.
polr_slopes <- function(fit, fit_terms) {
  frame <- if (is.null(fit$model)) stats::model.frame(fit) else fit$model
  columns <- colnames(stats::model.matrix(fit_terms, frame, contrasts.arg = fit$contrasts))
  columns <- setdiff(columns, "(Intercept)")
  kept <- coef(fit)
  if (!all(names(kept) %in% columns))
    quillon_stop("the coefficients of this polr fit (", paste(names(kept), collapse = ", "),
                 ") are not columns of its design (", paste(columns, collapse = ", "), ")")
  slopes <- stats::setNames(rep(NA_real_, length(columns)), columns)
  slopes[names(kept)] <- kept
  slopes
}

# The threshold parameter, p0, is the first: it has no PPCells.
threshold_first <- function(design) {
  design$parameters <- rbind(data.frame(name = "p0", label = "threshold",
                                        stringsAsFactors = FALSE),
                             data.frame(name = sprintf("p%d", seq_len(nrow(design$parameters))),
                                        label = design$parameters$label,
                                        stringsAsFactors = FALSE))
  no_cells <- data.frame(field = character(0), value = character(0), stringsAsFactors = FALSE)
  design$cells <- c(list(no_cells), design$cells)
  design
}

# vcov(fit) holds the slopes, then the thresholds. A cell of two thresholds
# names both boundaries (tRow, tCol); a cell of a threshold and a slope puts
# the threshold in the row and names its boundary; a cell of two slopes
# names none.
polr_covariance_cells <- function(fit, parameters, boundaries) {
  covariance <- unname(if (is.null(fit$Hessian)) suppressMessages(vcov(fit)) else vcov(fit))
  slopes <- parameters[-1]
  thresholds <- length(slopes) + seq_along(boundaries)
  value <- function(r, c) pmml_number(covariance[r, c], "the covariance matrix")
  cells <- list()
  add <- function(...) cells[[length(cells) + 1L]] <<- xml_node("PCovCell", ...)
  for (r in seq_along(boundaries)) for (c in seq_len(r)) {
    add(pRow = parameters[1], pCol = parameters[1], tRow = boundaries[r], tCol = boundaries[c],
        value = value(thresholds[r], thresholds[c]))
  }
  for (r in seq_along(slopes)) {
    for (c in seq_along(boundaries))
      add(pRow = parameters[1], pCol = slopes[r], tRow = boundaries[c],
          value = value(thresholds[c], r))
    for (c in seq_len(r))
      add(pRow = slopes[r], pCol = slopes[c], value = value(r, c))
  }
  cells
}
