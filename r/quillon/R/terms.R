# What the write_pmml methods read off a fit's terms: the response, the
# offset, and the design of the linear predictor.

response_expression <- function(fit_terms) {
  if (attr(fit_terms, "response") == 0L)
    quillon_stop("the fit has no response; a document needs a target")
  attr(fit_terms, "variables")[[attr(fit_terms, "response") + 1L]]
}

response_name <- function(fit_terms) deparse1(response_expression(fit_terms))

# The offset of the linear predictor: the sum of the formula's offset()
# terms and of an offset argument of the call, or NULL.
offset_expression <- function(fit_terms, call_offset = NULL) {
  variables <- as.list(attr(fit_terms, "variables"))[-1L]
  parts <- lapply(variables[attr(fit_terms, "offset")], function(term) term[[2L]])
  if (!is.null(call_offset)) parts <- c(parts, list(call_offset))
  if (!length(parts)) return(NULL)
  Reduce(function(a, b) call("+", a, b), parts)
}

# The offset as a model input: a data field when it is one variable, else a
# derived field named after its expression. list(field, inputs, derived).
offset_input <- function(expr) {
  if (is.null(expr)) return(NULL)
  expression_input(expr, "the offset")
}

expression_input <- function(expr, what) {
  if (is.name(expr)) {
    name <- as.character(expr)
    return(list(field = name, inputs = list(data_field_spec(name, "continuous", "double")),
                derived = list()))
  }
  translated <- translate_expression(expr)
  text <- deparse1(expr)
  if (is.null(translated))
    quillon_stop(what, " '", text, "' is not supported: it has no PMML form ",
                 "(use arithmetic, log, log10, exp, sqrt or abs of numeric variables)")
  list(field = text,
       inputs = lapply(translated$fields, data_field_spec, optype = "continuous",
                       data_type = "double"),
       derived = list(xml_node("DerivedField", name = text, optype = "continuous",
                               dataType = "double", children = list(translated$node))))
}

# The design of the fit's linear predictor, without the parameters whose
# estimate is NA (aliased columns of a rank-deficient fit).
fit_design <- function(fit_terms, xlevels, contrasts, coefficients, intercept_coding,
                       skip = character(0)) {
  design <- build_design(fit_terms, xlevels, contrasts, names(coefficients), intercept_coding,
                         skip)
  keep_parameters(design, !is.na(coefficients))
}

has_intercept <- function(fit_terms) attr(fit_terms, "intercept") == 1L

# The design's parameters with their estimates and covariances.
estimated <- function(coefficients) coefficients[!is.na(coefficients)]

covariance_of <- function(covariance, coefficients) {
  keep <- names(estimated(coefficients))
  covariance[keep, keep, drop = FALSE]
}
