# The design of a fit: which model-matrix column each parameter is, told in
# the document's terms. A column is a product of parts, one per variable of
# its term: a factor level (PPCell value = level), a covariate to a whole
# power (PPCell value = exponent), or a derived continuous field (a contrast
# column that is not an indicator, or a transformed covariate such as
# log(x)). The columns are rebuilt from the terms, the contrasts and the
# levels exactly as model.matrix() builds them, and checked against the
# fit's coefficient names before anything is written.

quillon_stop <- function(...) stop(paste0("quillon: ", ...), call. = FALSE)

# fit_terms: the terms of the fit; xlevels, contrasts: as the fit keeps them;
# coefficient_names: in model-matrix order; intercept_coding: the model
# matrix was built with an intercept (polr and coxph drop it afterwards);
# skip: variables whose terms are not part of the linear predictor (strata).
build_design <- function(fit_terms, xlevels, contrasts, coefficient_names, intercept_coding,
                         skip = character(0)) {
  factor_matrix <- attr(fit_terms, "factors")
  classes <- attr(fit_terms, "dataClasses")
  labels <- attr(fit_terms, "term.labels")
  if (length(labels) == 0L) factor_matrix <- matrix(0L, 0L, 0L)
  keep <- vapply(seq_along(labels), function(t) {
    used <- rownames(factor_matrix)[factor_matrix[, t] > 0]
    if (!any(used %in% skip)) return(TRUE)
    if (length(used) > 1L)
      quillon_stop("the term '", labels[t], "' combines a stratum with other variables; ",
                   "only plain strata are supported")
    FALSE
  }, logical(1))
  factor_matrix <- factor_matrix[, keep, drop = FALSE]
  labels <- labels[keep]
  factor_matrix <- code_first_factor_fully(factor_matrix, intercept_coding, xlevels, classes)

  state <- new_design_state()
  columns <- if (intercept_coding) list(list(name = "(Intercept)", parts = list())) else list()
  for (t in seq_along(labels)) {
    variables <- rownames(factor_matrix)[factor_matrix[, t] > 0]
    per_variable <- lapply(variables, function(v) {
      variable_columns(v, factor_matrix[v, t], labels[t], xlevels, contrasts, classes, state)
    })
    columns <- c(columns, interaction_columns(per_variable))
  }
  if (!intercept_coding || !"(Intercept)" %in% coefficient_names)
    columns <- Filter(function(column) column$name != "(Intercept)", columns)
  built <- vapply(columns, `[[`, character(1), "name")
  if (!identical(unname(built), unname(coefficient_names)))
    quillon_stop("the coefficients of this fit (", paste(coefficient_names, collapse = ", "),
                 ") are not the columns its terms give (", paste(built, collapse = ", "),
                 "); the fit cannot be written")
  finish_design(columns, state)
}

# Without an intercept, model.matrix() codes the first factor of the first
# term that has one by all its levels instead of by contrasts.
code_first_factor_fully <- function(factor_matrix, intercept_coding, xlevels, classes) {
  if (intercept_coding) return(factor_matrix)
  for (t in seq_len(ncol(factor_matrix))) {
    for (v in rownames(factor_matrix)) {
      if (factor_matrix[v, t] > 0 && is_factor_variable(v, xlevels, classes)) {
        factor_matrix[v, t] <- 2L
        return(factor_matrix)
      }
    }
  }
  factor_matrix
}

is_factor_variable <- function(v, xlevels, classes) {
  key <- variable_key(v)
  key %in% names(xlevels) || (!is.null(classes) && isTRUE(classes[key] == "logical"))
}

# The fit keeps levels, classes and contrasts under a variable's plain name;
# its terms and coefficients quote a non-syntactic one (`dose mg`).
variable_key <- function(v) {
  expr <- str2lang(v)
  if (is.name(expr)) as.character(expr) else v
}

new_design_state <- function() {
  state <- new.env(parent = emptyenv())
  state$factors <- list()            # factor field -> levels
  state$continuous <- character(0)   # continuous data fields
  state$covariates <- character(0)   # CovariateList: data fields and derived fields
  state$derived <- list()            # derived field name -> DerivedField node
  state
}

# The columns that variable v contributes to its term, each with its part.
variable_columns <- function(v, code, label, xlevels, contrasts, classes, state) {
  if (is_factor_variable(v, xlevels, classes))
    return(factor_columns(v, code, label, xlevels, contrasts, classes, state))
  class <- if (is.null(classes)) "numeric" else unname(classes[variable_key(v)])
  if (!identical(class, "numeric"))
    quillon_stop("the term '", label, "' (", v, ", of class ", class, ") is not supported: ",
                 "only numeric variables, factors and logicals can be written")
  expr <- str2lang(v)
  power <- field_power(expr)
  if (!is.null(power)) {
    add_continuous(state, power$field, label)
    add_covariate(state, power$field)
    return(list(list(name = v, part = list(field = power$field, value = power$exponent,
                                             kind = "covariate"))))
  }
  translated <- translate_expression(expr)
  if (is.null(translated))
    quillon_stop("the term '", label, "' is not supported: '", v, "' has no PMML form ",
                 "(use arithmetic, log, log10, exp, sqrt or abs of numeric variables)")
  for (field in translated$fields) add_continuous(state, field, label)
  add_derived(state, v, translated$node)
  list(list(name = v, part = list(field = v, value = 1, kind = "covariate")))
}

factor_columns <- function(v, code, label, xlevels, contrasts, classes, state) {
  field <- factor_field(v, label)
  key <- variable_key(v)
  levels <- if (key %in% names(xlevels)) xlevels[[key]] else c("FALSE", "TRUE")
  add_factor(state, field, levels, label)
  coding <- if (code == 2L) {
    identity_coding(levels)
  } else {
    contrast_matrix(key, levels, contrasts, classes)
  }
  lapply(seq_len(ncol(coding)), function(j) {
    name <- paste0(v, colnames(coding)[j])
    column <- coding[, j]
    if (all(column %in% c(0, 1)) && sum(column) == 1) {
      return(list(name = name, part = list(field = field, value = levels[column == 1],
                                           kind = "factor")))
    }
    add_derived(state, name, contrast_column_node(field, levels, column))
    list(name = name, part = list(field = name, value = 1, kind = "covariate"))
  })
}

# A factor is a data field, or factor(x) / as.factor(x) of one.
factor_field <- function(v, label) {
  expr <- str2lang(v)
  if (is.name(expr)) return(as.character(expr))
  if (is.call(expr) && length(expr) == 2L && is.name(expr[[2L]]) &&
      as.character(expr[[1L]]) %in% c("factor", "as.factor"))
    return(as.character(expr[[2L]]))
  quillon_stop("the term '", label, "' is not supported: the factor '", v,
               "' must be a variable of the data, or factor() of one")
}

# The contrast matrix that model.matrix() used for v.
contrast_matrix <- function(v, levels, contrasts, classes) {
  given <- contrasts[[v]]
  if (is.null(given)) {
    ordered <- !is.null(classes) && isTRUE(classes[v] == "ordered")
    given <- getOption("contrasts")[[if (ordered) 2L else 1L]]
  }
  coding <- if (is.matrix(given)) given else {
    contrast_function <- if (is.function(given)) given else get(given, mode = "function")
    contrast_function(levels)
  }
  coding <- as.matrix(coding)
  if (nrow(coding) != length(levels))
    quillon_stop("the contrasts of '", v, "' have ", nrow(coding), " rows for ",
                 length(levels), " levels")
  if (is.null(colnames(coding))) colnames(coding) <- seq_len(ncol(coding))
  coding
}

contrast_column_node <- function(field, levels, column) {
  rows <- lapply(seq_along(levels), function(i) {
    xml_node("row", children = list(xml_node("level", text = levels[i]),
                                    xml_node("code", text = pmml_number(column[i], "a contrast"))))
  })
  xml_node("MapValues", outputColumn = "code", dataType = "double", children = list(
    xml_node("FieldColumnPair", field = field, column = "level"),
    xml_node("InlineTable", children = rows)))
}

# The columns of a term: every combination of its variables' columns, the
# first variable varying fastest, as model.matrix() orders them.
interaction_columns <- function(per_variable) {
  grid <- expand.grid(lapply(per_variable, seq_along))
  lapply(seq_len(nrow(grid)), function(r) {
    picked <- lapply(seq_along(per_variable), function(k) per_variable[[k]][[grid[r, k]]])
    list(name = paste(vapply(picked, `[[`, character(1), "name"), collapse = ":"),
         parts = lapply(picked, `[[`, "part"))
  })
}

add_factor <- function(state, field, levels, label) {
  known <- state$factors[[field]]
  if (!is.null(known) && !identical(known, levels))
    quillon_stop("the factor '", field, "' has two sets of levels in this fit (term '", label, "')")
  if (field %in% state$continuous)
    quillon_stop("'", field, "' is both a factor and a numeric variable in this fit")
  state$factors[[field]] <- levels
}

add_continuous <- function(state, field, label) {
  if (field %in% names(state$factors))
    quillon_stop("'", field, "' is both a factor and a numeric variable in this fit (term '",
                 label, "')")
  state$continuous <- union(state$continuous, field)
}

add_covariate <- function(state, field) {
  state$covariates <- union(state$covariates, field)
}

add_derived <- function(state, name, expression) {
  if (is.null(state$derived[[name]]))
    state$derived[[name]] <- xml_node("DerivedField", name = name, optype = "continuous",
                                      dataType = "double", children = list(expression))
  add_covariate(state, name)
}

finish_design <- function(columns, state) {
  derived_names <- names(state$derived)
  clash <- intersect(derived_names, c(names(state$factors), state$continuous))
  if (length(clash))
    quillon_stop("the derived field '", clash[1], "' has the name of a variable of the data")
  parameters <- data.frame(name = sprintf("p%d", seq_along(columns) - 1L),
                           label = vapply(columns, `[[`, character(1), "name"),
                           stringsAsFactors = FALSE)
  cells <- lapply(columns, function(column) merge_parts(column$parts))
  list(parameters = parameters, cells = cells, factors = state$factors,
       continuous = state$continuous, covariates = state$covariates,
       derived = unname(state$derived))
}

# One PPCell per field: a covariate met twice in a column (x:I(x^2))
# becomes one cell with the summed exponent.
merge_parts <- function(parts) {
  if (!length(parts))
    return(data.frame(field = character(0), value = character(0), stringsAsFactors = FALSE))
  fields <- vapply(parts, `[[`, character(1), "field")
  values <- lapply(split(parts, factor(fields, levels = unique(fields))), function(same) {
    if (same[[1]]$kind == "factor") return(same[[1]]$value)
    format_exponent(sum(vapply(same, `[[`, numeric(1), "value")))
  })
  data.frame(field = names(values), value = unlist(values, use.names = FALSE),
             stringsAsFactors = FALSE)
}

format_exponent <- function(exponent) format(exponent, scientific = FALSE)

# Only the parameters whose estimates the fit has (an aliased coefficient
# of a rank-deficient fit is NA and scores as 0), renumbered p0, p1, ...
keep_parameters <- function(design, keep) {
  design$parameters <- data.frame(name = sprintf("p%d", seq_len(sum(keep)) - 1L),
                                  label = design$parameters$label[keep],
                                  stringsAsFactors = FALSE)
  design$cells <- design$cells[keep]
  design
}

# Every level its own indicator column, as model.matrix() codes a factor
# that is not contrasted.
identity_coding <- function(levels) {
  coding <- diag(length(levels))
  dimnames(coding) <- list(levels, levels)
  coding
}
