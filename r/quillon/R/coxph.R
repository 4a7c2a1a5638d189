# survival::coxph: a Cox proportional-hazards model. The document carries
# the baseline cumulative hazard of basehaz(fit, centered = TRUE), one table
# per stratum, and the coefficient means as the reference point, so quillon
# returns H0(t) exp((x - means)'beta) and the survival exp(-H) at the
# case's time, as predict(type = "expected") does for new data.

write_pmml.coxph <- function(fit, file, ...) {
  refuse_cox_form(fit)
  fit_terms <- fit$terms
  refuse_offset(fit_terms, class(fit)[1])
  outcome <- survival_outcome(response_expression(fit_terms))
  strata <- cox_strata(fit, fit_terms)
  coefficients <- coef(fit)
  design <- fit_design(fit_terms, fit$xlevels, fit$contrasts, coefficients,
                       intercept_coding = TRUE, skip = strata$term)
  parameters <- design$parameters$name
  means <- fit$means[!is.na(coefficients)]
  hazard <- survival::basehaz(fit, centered = TRUE)
  model <- new_model_description(
    description = header_text(fit),
    attributes = list(modelType = "CoxRegression", algorithmName = "coxph",
                      functionName = "regression", targetVariableName = outcome$target,
                      modelDF = format_df(fit$n - length(parameters)),
                      endTimeVariable = outcome$time, baselineStrataVariable = strata$field),
    target = data_field_spec(outcome$target, "continuous", "double"),
    design = design,
    pcells = param_cells(parameters, estimated(coefficients)),
    pcov = covariance_cells(parameters, covariance_of(vcov(fit), coefficients)),
    inputs = c(list(data_field_spec(outcome$time, "continuous", "double")),
               if (!is.null(strata$field))
                 list(data_field_spec(strata$field, "categorical", "string", strata$values))),
    parameter_attributes = list(referencePoint = pmml_number(means, "the coefficient means")),
    tail = list(baseline_hazard_tables(hazard, strata)))
  write_document(model, file)
}

refuse_cox_form <- function(fit) {
  if (inherits(fit, c("coxph.penal", "coxphms")) || !is.null(fit$call$tt))
    refuse_class(fit, "penalised, multi-state and time-transformed Cox models")
  labels <- attr(fit$terms, "term.labels")
  special <- grepl("^(tt|cluster|frailty|pspline|ridge)\\(", labels)
  if (any(special))
    quillon_stop("the term '", labels[special][1], "' is not supported in a Cox model")
}

# Surv(time, event) of right-censored data: the time field and the name of
# the target (the event variable). clogit's time is a constant it made.
survival_outcome <- function(expr, time_field = TRUE) {
  if (!is_call_to(expr, "Surv"))
    quillon_stop("the response '", deparse1(expr), "' is not supported: write Surv(time, event)")
  args <- as.list(match.call(survival::Surv, expr))[-1L]
  # Surv(time, event): the second argument is the event when no third is given.
  if (is.null(args$event) && !is.null(args$time2)) {
    args$event <- args$time2
    args$time2 <- NULL
  }
  if (!is.null(args$time2) || (!is.null(args$type) && args$type != "right"))
    quillon_stop("the response '", deparse1(expr), "' is not supported: only right-censored ",
                 "data, Surv(time, event), can be written")
  if (time_field && !is.name(args$time))
    quillon_stop("the time of '", deparse1(expr), "' must be a variable of the data")
  event <- args$event
  list(time = as.character(args$time),
       target = if (is.name(event)) as.character(event) else "survival")
}

# The one strata() term, of one variable: its term, field and values.
cox_strata <- function(fit, fit_terms) {
  variables <- rownames(attr(fit_terms, "factors"))
  term <- variables[vapply(variables, function(v) is_call_to(str2lang(v), "strata"), logical(1))]
  if (!length(term)) return(list(term = character(0)))
  inner <- as.list(str2lang(term[1]))[-1L]
  if (length(term) > 1L || length(inner) != 1L || !is.name(inner[[1L]]))
    quillon_stop("the strata term '", paste(term, collapse = "', '"), "' is not supported: ",
                 "write one strata() of one variable")
  field <- as.character(inner[[1L]])
  levels <- fit$xlevels[[term]]
  list(term = term, field = field, levels = levels,
       values = sub(paste0("^", field, "="), "", levels))
}

baseline_hazard_tables <- function(hazard, strata) {
  if (is.null(strata$field))
    return(xml_node("BaseCumHazardTables", maxTime = pmml_number(max(hazard$time), "a time"),
                    children = baseline_cells(hazard)))
  xml_node("BaseCumHazardTables", children = lapply(seq_along(strata$levels), function(s) {
    table <- hazard[hazard$strata == strata$levels[s], ]
    xml_node("BaselineStratum", value = strata$values[s],
             maxTime = pmml_number(max(table$time), "a time"), children = baseline_cells(table))
  }))
}

baseline_cells <- function(table) {
  times <- pmml_number(table$time, "a time")
  hazards <- pmml_number(table$hazard, "a cumulative hazard")
  lapply(seq_along(times), function(i) {
    xml_node("BaselineCell", time = times[i], cumHazard = hazards[i])
  })
}

# f(...) or survival::f(...).
is_call_to <- function(expr, name) {
  if (!is.call(expr)) return(FALSE)
  head <- expr[[1L]]
  identical(head, as.name(name)) ||
    (is.call(head) && identical(head[[1L]], as.name("::")) &&
       identical(head[[2L]], as.name("survival")) && identical(head[[3L]], as.name(name)))
}
