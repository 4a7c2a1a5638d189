# score(): runs the quillon command-line tool on a data frame, for a quick
# check in R. The cases go through a temporary CSV file written with 17
# significant digits, so every number reaches quillon as R holds it.

score <- function(fit_or_file, newdata, args = character(0), quillon = quillon_binary()) {
  if (!is.data.frame(newdata)) quillon_stop("'newdata' must be a data frame")
  if (!is.character(args)) quillon_stop("'args' must be a character vector")
  work <- tempfile("quillon")
  dir.create(work)
  on.exit(unlink(work, recursive = TRUE))
  model <- model_file(fit_or_file, work)
  cases <- file.path(work, "cases.csv")
  output <- file.path(work, "scores.csv")
  write_cases(newdata, cases)
  messages <- run_quillon(quillon, c("score", model, cases, "-o", output, args))
  scores <- read_scores(output)
  warn_unscored(scores, messages)
  scores
}

# Rows that quillon did not score are NA; its summary says which fields
# were absent or invalid, so it goes with the warning.
warn_unscored <- function(scores, messages) {
  unscored <- sum(scores$status != 0L, na.rm = TRUE)
  if (unscored == 0L) return(invisible())
  warning(sprintf("quillon: %d of %d cases were not scored (non-zero status):\n%s", unscored,
                  nrow(scores), paste(messages, collapse = "\n")), call. = FALSE)
}

quillon_binary <- function() {
  given <- Sys.getenv("QUILLON_BIN")
  if (nzchar(given)) return(given)
  found <- Sys.which("quillon")
  if (!nzchar(found))
    quillon_stop("the quillon tool was not found: install it or set QUILLON_BIN to its path")
  unname(found)
}

model_file <- function(fit_or_file, work) {
  if (is.character(fit_or_file)) {
    if (length(fit_or_file) != 1L || !file.exists(fit_or_file))
      quillon_stop("the model document '", paste(fit_or_file, collapse = ", "), "' does not exist")
    return(normalizePath(fit_or_file))
  }
  file <- file.path(work, "model.pmml")
  write_pmml(fit_or_file, file)
  file
}

write_cases <- function(newdata, file) {
  columns <- lapply(newdata, case_column)
  table <- as.data.frame(columns, stringsAsFactors = FALSE, optional = TRUE)
  names(table) <- names(newdata)
  utils::write.csv(table, file, row.names = FALSE, na = "", fileEncoding = "UTF-8")
}

case_column <- function(column) {
  if (is.numeric(column)) {
    text <- sprintf("%.17g", column)
    text[is.na(column)] <- NA_character_
    return(text)
  }
  if (is.factor(column) || is.logical(column) || is.character(column))
    return(as.character(column))
  quillon_stop("a column of class '", class(column)[1], "' cannot be scored; ",
               "use numbers, factors, logicals or text")
}

# Each argument is quoted for the shell that system2() hands them to, so a
# file name or an argument never changes the command. The tool's messages
# (stderr) are returned.
run_quillon <- function(quillon, args) {
  messages <- tempfile("quillon-stderr")
  on.exit(unlink(messages))
  status <- suppressWarnings(system2(quillon, shQuote(args), stdout = FALSE, stderr = messages))
  text <- if (file.exists(messages)) readLines(messages, warn = FALSE) else character(0)
  if (!identical(as.integer(status), 0L))
    quillon_stop("quillon failed (exit status ", status, "): ", paste(text, collapse = "\n"))
  text
}

# The scores: numbers, except a predicted category, which stays text.
read_scores <- function(file) {
  scores <- utils::read.csv(file, colClasses = "character", check.names = FALSE,
                            na.strings = "", encoding = "UTF-8")
  categorical <- any(startsWith(names(scores), "probability("))
  for (name in names(scores)) {
    if (name == "predicted" && categorical) next
    scores[[name]] <- as.numeric(scores[[name]])
  }
  if ("status" %in% names(scores)) scores$status <- as.integer(scores$status)
  scores
}
