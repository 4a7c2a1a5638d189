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
  slopes <- coef(fit)
  design <- threshold_first(build_design(fit_terms, fit$xlevels, fit$contrasts, names(slopes),
                                         intercept_coding = TRUE))
  parameters <- design$parameters$name
  boundaries <- levels[-length(levels)]
  pcells <- c(param_cells(rep(parameters[1], length(boundaries)), fit$zeta, boundaries),
              param_cells(parameters[-1], slopes))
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

# vcov(fit) holds the slopes, then the thresholds. A threshold's cell names
# its boundary; the slopes belong to the last boundary's row, where the
# parameter table keeps them.
polr_covariance_cells <- function(fit, parameters, boundaries) {
  covariance <- if (is.null(fit$Hessian)) suppressMessages(vcov(fit)) else vcov(fit)
  slope_count <- length(parameters) - 1L
  order <- c(slope_count + seq_along(boundaries), seq_len(slope_count))
  covariance_cells(c(rep(parameters[1], length(boundaries)), parameters[-1]),
                   covariance[order, order, drop = FALSE],
                   c(boundaries, rep(boundaries[length(boundaries)], slope_count)))
}
