# Scoring tests run the quillon tool named by QUILLON_BIN (or on the PATH).
# scripts/test-r.sh sets QUILLON_REQUIRED, so that a missing tool fails the
# run instead of skipping every comparison.
skip_without_quillon <- function() {
  found <- nzchar(Sys.getenv("QUILLON_BIN")) || nzchar(Sys.which("quillon"))
  if (!found && nzchar(Sys.getenv("QUILLON_REQUIRED")))
    stop("QUILLON_REQUIRED is set but no quillon tool was found (set QUILLON_BIN)")
  skip_if_not(found, "no quillon tool: set QUILLON_BIN")
}

# Equal up to tolerance, relative to the size of the value once it passes 1,
# with NA in the same places.
expect_near <- function(actual, expected, tolerance = 1e-9) {
  actual <- unname(as.numeric(actual))
  expected <- unname(as.numeric(expected))
  expect_identical(is.na(actual), is.na(expected))
  both <- !is.na(actual) & !is.na(expected)
  error <- abs(actual[both] - expected[both]) / pmax(1, abs(expected[both]))
  expect_lte(if (length(error)) max(error) else 0, tolerance)
}

# The probability columns of a categorical score, as a matrix.
score_probabilities <- function(scores, categories) {
  as.matrix(scores[, sprintf("probability(%s)", categories), drop = FALSE])
}

expect_all_scored <- function(scores) expect_true(all(scores$status == 0L))
