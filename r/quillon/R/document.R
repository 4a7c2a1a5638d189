# The whole PMML document of a fit. Each write_pmml method describes its fit
# as a list (see new_model_description); this file turns that description
# into the document, in the element order of the PMML schema.

pmml_namespace <- "http://www.dmg.org/PMML-4_3"
pmml_version <- "4.3"

# description: what the header says; attributes: of GeneralRegressionModel;
# target: a field (see data_field_spec); design: from build_design; inputs:
# the further data fields (offset, trials, time, strata); derived_inputs:
# derived fields that must be model inputs (an offset or trials expression);
# parameter_attributes: extra attributes per Parameter (referencePoint);
# pcells, pcov: the PCell and PCovCell nodes; tail: elements after the
# ParamMatrix (BaseCumHazardTables).
new_model_description <- function(description, attributes, target, design, pcells, pcov = list(),
                                  inputs = list(), derived_inputs = list(),
                                  parameter_attributes = NULL, tail = list()) {
  list(description = description, attributes = attributes, target = target, design = design,
       pcells = pcells, pcov = pcov, inputs = inputs, derived_inputs = derived_inputs,
       parameter_attributes = parameter_attributes, tail = tail)
}

# The call of the fit, for the header.
header_text <- function(fit) {
  call <- fit$call
  text <- if (is.null(call)) class(fit)[1] else deparse1(call)
  paste0(text, ", written by the quillon R package")
}

format_df <- function(df) pmml_number(df, "the degrees of freedom")

data_field_spec <- function(name, optype, data_type, values = NULL) {
  list(name = name, optype = optype, dataType = data_type, values = values)
}

pmml_document <- function(model) {
  fields <- model_fields(model)
  xml_node("PMML", xmlns = pmml_namespace, version = pmml_version, children = list(
    xml_node("Header", description = model$description, children = list(
      xml_node("Application", name = "quillon R package",
               version = as.character(utils::packageVersion("quillon"))))),
    data_dictionary(fields),
    general_regression_model(model, fields)))
}

# Target first, then the design's factors and variables, then the inputs
# that the design does not use itself; one field per name.
model_fields <- function(model) {
  design <- model$design
  fields <- c(list(model$target),
              lapply(names(design$factors), function(name) {
                data_field_spec(name, "categorical", "string", design$factors[[name]])
              }),
              lapply(design$continuous, function(name) data_field_spec(name, "continuous", "double")),
              model$inputs)
  names <- vapply(fields, `[[`, character(1), "name")
  if (names[1] %in% names[-1])
    quillon_stop("the response '", names[1], "' is also a variable of the model's terms")
  fields[!duplicated(names)]
}

data_dictionary <- function(fields) {
  xml_node("DataDictionary", numberOfFields = as.character(length(fields)),
           children = lapply(fields, function(field) {
             xml_node("DataField", name = field$name, optype = field$optype,
                      dataType = field$dataType,
                      children = lapply(field$values, function(v) xml_node("Value", value = v)))
           }))
}

general_regression_model <- function(model, fields) {
  design <- model$design
  children <- c(
    list(mining_schema(fields, model$derived_inputs)),
    local_transformations(c(design$derived, model$derived_inputs)),
    list(parameter_list(design$parameters, model$parameter_attributes)),
    predictor_list("FactorList", names(design$factors)),
    predictor_list("CovariateList", design$covariates),
    list(pp_matrix(design)),
    if (length(model$pcov)) list(xml_node("PCovMatrix", children = model$pcov)),
    list(xml_node("ParamMatrix", children = model$pcells)),
    model$tail)
  do.call(xml_node, c(list("GeneralRegressionModel"), model$attributes, list(children = children)))
}

# Derived inputs (an offset or a trials expression) are listed in the
# extension that marks mining fields of derived fields.
mining_schema <- function(fields, derived_inputs) {
  mining_fields <- lapply(seq_along(fields), function(i) {
    xml_node("MiningField", name = fields[[i]]$name,
             usageType = if (i == 1L) "predicted" else "active")
  })
  if (length(derived_inputs)) {
    derived <- lapply(derived_inputs, function(node) {
      xml_node("MiningField", name = node$attributes$name, usageType = "active")
    })
    mining_fields <- c(mining_fields, list(
      xml_node("Extension", extender = "quillon", name = "derivedFields", children = derived)))
  }
  xml_node("MiningSchema", children = mining_fields)
}

local_transformations <- function(derived) {
  if (!length(derived)) return(list())
  list(xml_node("LocalTransformations", children = unname(derived)))
}

parameter_list <- function(parameters, extra) {
  xml_node("ParameterList", children = lapply(seq_len(nrow(parameters)), function(i) {
    attributes <- list(name = parameters$name[i], label = parameters$label[i])
    if (!is.null(extra)) attributes <- c(attributes, lapply(extra, `[`, i))
    do.call(xml_node, c(list("Parameter"), attributes))
  }))
}

predictor_list <- function(element, names) {
  if (!length(names)) return(list())
  list(xml_node(element, children = lapply(names, function(n) xml_node("Predictor", name = n))))
}

pp_matrix <- function(design) {
  cells <- unlist(lapply(seq_len(nrow(design$parameters)), function(i) {
    parts <- design$cells[[i]]
    lapply(seq_len(nrow(parts)), function(k) {
      xml_node("PPCell", value = parts$value[k], predictorName = parts$field[k],
               parameterName = design$parameters$name[i])
    })
  }), recursive = FALSE)
  xml_node("PPMatrix", children = if (is.null(cells)) list() else cells)
}

# One PCell per parameter; category names the target category of the row
# (one for all cells, or one per cell).
param_cells <- function(parameter_names, betas, category = NULL) {
  values <- pmml_number(betas, "an estimate")
  if (!is.null(category)) category <- rep_len(category, length(parameter_names))
  lapply(seq_along(parameter_names), function(i) {
    xml_node("PCell", targetCategory = category[i], parameterName = parameter_names[i],
             beta = values[i], df = "1")
  })
}

# The lower triangle of a covariance matrix whose rows and columns are the
# parameters; categories, when given, name the target category of each row.
covariance_cells <- function(parameter_names, covariance, categories = NULL) {
  covariance <- unname(as.matrix(covariance))
  values <- matrix(pmml_number(covariance, "the covariance matrix"), nrow(covariance))
  cells <- list()
  for (r in seq_along(parameter_names)) for (c in seq_len(r)) {
    cells[[length(cells) + 1L]] <- xml_node(
      "PCovCell", pRow = parameter_names[r], pCol = parameter_names[c],
      tRow = categories[r], tCol = categories[c], value = values[r, c])
  }
  cells
}

write_document <- function(model, file) {
  lines <- enc2utf8(xml_document(pmml_document(model)))
  connection <- file(file, open = "wb")
  on.exit(close(connection))
  writeLines(lines, connection, useBytes = TRUE)
  invisible(file)
}
