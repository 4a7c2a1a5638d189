# score(): a document or a fit in, a data frame out; quillon's own refusal
# comes back as an R error with its message.

test_that("a written document scores from its file, whatever its name holds", {
  skip_without_quillon()
  fit <- lm(mpg ~ wt + factor(cyl), data = mtcars)
  folder <- file.path(tempdir(), "a folder; $(touch injected) 'quoted'")
  dir.create(folder, showWarnings = FALSE)
  file <- file.path(folder, "model $HOME.pmml")
  write_pmml(fit, file)
  scores <- score(file, mtcars, args = c("--threads", "2"))
  expect_near(scores$predicted, predict(fit, mtcars))
  expect_false(file.exists("injected") || file.exists(file.path(folder, "injected")))
})

test_that("quillon's refusal of a document is an R error that carries its message", {
  skip_without_quillon()
  file <- tempfile(fileext = ".pmml")
  writeLines("<PMML/>", file)
  expect_error(score(file, mtcars), "quillon failed (exit status 2): error", fixed = TRUE)
  expect_error(score(tempfile(), mtcars), "does not exist", fixed = TRUE)
})

test_that("newdata must be a data frame of numbers, factors, logicals or text", {
  fit <- lm(mpg ~ wt, data = mtcars)
  expect_error(score(fit, as.matrix(mtcars)), "'newdata' must be a data frame", fixed = TRUE)
  bad <- data.frame(wt = I(list(1, 2)))
  expect_error(score(fit, bad, quillon = "unused"), "cannot be scored", fixed = TRUE)
})
