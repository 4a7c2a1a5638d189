# glm: a generalized linear model. A numeric response (counts, amounts, a
# 0/1 response, the successes of cbind(successes, trials - successes)) is
# written as a regression, so quillon returns the mean with the standard
# error of the linear predictor and the interval linkinv(eta -/+ z se); a
# factor or logical response is written as a classification of its two
# levels.

glm_distributions <- c(gaussian = "normal", binomial = "binomial", quasibinomial = "binomial",
                       poisson = "poisson", quasipoisson = "poisson", Gamma = "gamma",
                       inverse.gaussian = "igauss")

write_pmml.glm <- function(fit, file, ...) {
  fit_terms <- terms(fit)
  distribution <- glm_distribution(fit$family)
  link <- glm_link(fit$family)
  response <- glm_response(fit, fit_terms, distribution)
  offset <- offset_input(offset_expression(fit_terms, fit$call$offset))
  coefficients <- coef(fit)
  design <- fit_design(fit_terms, fit$xlevels, fit$contrasts, coefficients,
                       has_intercept(fit_terms))
  parameters <- design$parameters$name
  attributes <- list(modelType = "generalizedLinear", algorithmName = "glm",
                     functionName = response$function_name,
                     targetVariableName = response$target$name,
                     modelDF = format_df(fit$df.residual),
                     distribution = distribution, linkFunction = link$name,
                     linkParameter = link$parameter, offsetVariable = offset$field,
                     trialsVariable = response$trials$field)
  model <- new_model_description(
    description = header_text(fit), attributes = attributes, target = response$target,
    design = design,
    pcells = param_cells(parameters, estimated(coefficients), response$category),
    pcov = covariance_cells(parameters, covariance_of(vcov(fit), coefficients)),
    inputs = c(offset$inputs, response$trials$inputs),
    derived_inputs = c(offset$derived, response$trials$derived))
  write_document(model, file)
}

glm_distribution <- function(family) {
  name <- family$family
  if (startsWith(name, "Negative Binomial(")) return("negbinomial")
  distribution <- glm_distributions[name]
  if (is.na(distribution))
    quillon_stop("the glm family '", name, "' is not supported; supported are ",
                 paste(c(names(glm_distributions), "MASS::negative.binomial"), collapse = ", "))
  unname(distribution)
}

# The link as the generalized linear model names it; inverse, sqrt, 1/mu^2
# and power() links are power links mu^lambda = eta.
glm_link <- function(family) {
  link <- family$link
  direct <- c(identity = "identity", log = "log", logit = "logit", probit = "probit",
              cloglog = "cloglog")
  if (link %in% names(direct)) return(list(name = direct[[link]], parameter = NULL))
  lambda <- switch(link, inverse = -1, sqrt = 0.5, "1/mu^2" = -2,
                   if (startsWith(link, "mu^")) log(family$linkfun(exp(1))) else NULL)
  if (is.null(lambda))
    quillon_stop("the glm link '", link, "' is not supported; supported are identity, log, ",
                 "logit, probit, cloglog, inverse, sqrt, 1/mu^2 and power()")
  list(name = "power", parameter = pmml_number(lambda, "the power of the link"))
}

# The target, the mining function, the target category of the estimates
# (classification) and the trials input (binomial counts).
glm_response <- function(fit, fit_terms, distribution) {
  expr <- response_expression(fit_terms)
  observed <- stats::model.response(stats::model.frame(fit))
  if (is.matrix(observed))
    return(trials_response(expr, distribution))
  if (is.factor(observed) || is.logical(observed)) {
    levels <- if (is.factor(observed)) levels(observed) else c("FALSE", "TRUE")
    if (length(levels) != 2L)
      quillon_stop("the response '", deparse1(expr), "' has ", length(levels),
                   " levels; a glm classification needs two")
    return(list(function_name = "classification", category = levels[2],
                target = data_field_spec(deparse1(expr), "categorical", "string", levels)))
  }
  list(function_name = "regression",
       target = data_field_spec(deparse1(expr), "continuous", "double"))
}

# cbind(successes, n - successes): the target is the successes, the trials
# the variable n. The number of trials must be an input of its own: a sum
# of successes and failures would need the response to score a case.
trials_response <- function(expr, distribution) {
  form <- "cbind(successes, trials - successes), both variables of the data"
  if (distribution != "binomial" || !is.call(expr) || !identical(expr[[1L]], as.name("cbind")) ||
      length(expr) != 3L || !is.name(expr[[2L]]))
    quillon_stop("the response '", deparse1(expr), "' is not supported: a two-column ",
                 "response must be ", form, ", of a binomial glm")
  successes <- expr[[2L]]
  failures <- expr[[3L]]
  if (!is.call(failures) || !identical(failures[[1L]], as.name("-")) || length(failures) != 3L ||
      !is.name(failures[[2L]]) || !identical(failures[[3L]], successes))
    quillon_stop("the response '", deparse1(expr), "' is not supported: write it as ", form,
                 ", so that the number of trials is an input of the document")
  trials <- as.character(failures[[2L]])
  list(function_name = "regression",
       target = data_field_spec(as.character(successes), "continuous", "double"),
       trials = list(field = trials, inputs = list(data_field_spec(trials, "continuous", "double")),
                     derived = list()))
}
