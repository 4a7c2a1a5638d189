# A small XML writer: a node is a list of its element name, its attributes
# and its children (nodes) or its text. Everything written goes through
# xml_escape, so names and levels taken from the data never break the markup.

# The element is .element, so that an attribute may be called name.
xml_node <- function(.element, ..., children = list(), text = NULL) {
  attributes <- list(...)
  attributes <- attributes[!vapply(attributes, is.null, logical(1))]
  structure(list(name = .element, attributes = attributes, children = children, text = text),
            class = "quillon_xml_node")
}

xml_escape <- function(text) {
  text <- enc2utf8(as.character(text))
  text <- gsub("&", "&amp;", text, fixed = TRUE)
  text <- gsub("<", "&lt;", text, fixed = TRUE)
  text <- gsub(">", "&gt;", text, fixed = TRUE)
  text <- gsub("\"", "&quot;", text, fixed = TRUE)
  # Line ends in attribute values would be normalised to spaces on reading.
  text <- gsub("\n", "&#10;", text, fixed = TRUE)
  gsub("\r", "&#13;", text, fixed = TRUE)
}

xml_lines <- function(node, depth = 0L) {
  indent <- strrep("  ", depth)
  attributes <- if (length(node$attributes)) {
    paste0(" ", names(node$attributes), "=\"", xml_escape(unlist(node$attributes)), "\"",
           collapse = "")
  } else ""
  open <- paste0(indent, "<", node$name, attributes)
  if (!is.null(node$text))
    return(paste0(open, ">", xml_escape(node$text), "</", node$name, ">"))
  if (!length(node$children))
    return(paste0(open, "/>"))
  c(paste0(open, ">"),
    unlist(lapply(node$children, xml_lines, depth = depth + 1L)),
    paste0(indent, "</", node$name, ">"))
}

xml_document <- function(root) {
  c('<?xml version="1.0" encoding="UTF-8"?>', xml_lines(root))
}

# Numbers with 17 significant digits read back to the same double.
pmml_number <- function(x, what) {
  if (any(!is.finite(x)))
    stop(sprintf("quillon: %s holds a value that is not a finite number", what), call. = FALSE)
  sprintf("%.17g", x)
}
