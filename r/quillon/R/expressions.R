# R expressions of formula terms (log(x), I(x^2), I(x * z), offset
# expressions) as PMML expressions of a DerivedField. Only arithmetic and the
# functions below have the same meaning on both sides; anything else is
# refused by the caller, which names the term.

pmml_functions <- c(log = "ln", log10 = "log10", exp = "exp", sqrt = "sqrt", abs = "abs")
pmml_operators <- c("+" = "+", "-" = "-", "*" = "*", "/" = "/", "^" = "pow")

# list(node, fields): the expression and the data fields it reads, or NULL
# when the expression has no PMML form.
translate_expression <- function(expr) {
  if (is.numeric(expr) && length(expr) == 1L && is.finite(expr))
    return(list(node = xml_node("Constant", dataType = "double",
                                text = pmml_number(expr, "a constant")),
                fields = character(0)))
  if (is.name(expr))
    return(list(node = xml_node("FieldRef", field = as.character(expr)),
                fields = as.character(expr)))
  if (!is.call(expr) || !is.name(expr[[1L]]))
    return(NULL)
  fun <- as.character(expr[[1L]])
  args <- as.list(expr)[-1L]
  if (!is.null(names(args)) && any(names(args) != ""))
    return(NULL)
  if (fun %in% c("(", "I") && length(args) == 1L)
    return(translate_expression(args[[1L]]))
  if (fun == "-" && length(args) == 1L)
    return(apply_node("*", list(-1, args[[1L]])))
  if (fun %in% names(pmml_operators) && length(args) == 2L)
    return(apply_node(pmml_operators[[fun]], args))
  if (fun %in% names(pmml_functions) && length(args) == 1L)
    return(apply_node(pmml_functions[[fun]], args))
  NULL
}

apply_node <- function(function_name, args) {
  parts <- lapply(args, translate_expression)
  if (any(vapply(parts, is.null, logical(1))))
    return(NULL)
  list(node = xml_node("Apply", `function` = function_name,
                       children = lapply(parts, `[[`, "node")),
       fields = unique(unlist(lapply(parts, `[[`, "fields"))))
}

# A whole power of one field, I(x^k): a PPCell exponent, no derived field.
field_power <- function(expr) {
  while (is.call(expr) && identical(expr[[1L]], as.name("I")) && length(expr) == 2L)
    expr <- expr[[2L]]
  if (is.name(expr))
    return(list(field = as.character(expr), exponent = 1))
  if (is.call(expr) && identical(expr[[1L]], as.name("^")) && length(expr) == 3L &&
      is.name(expr[[2L]]) && is.numeric(expr[[3L]]) && length(expr[[3L]]) == 1L) {
    k <- expr[[3L]]
    if (is.finite(k) && k >= 1 && k == round(k))
      return(list(field = as.character(expr[[2L]]), exponent = k))
  }
  NULL
}
