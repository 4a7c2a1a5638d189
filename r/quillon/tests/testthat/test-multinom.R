# nnet::multinom: the probability of every level, as predict(type = "probs").

expect_category_scores <- function(fit, newdata, levels) {
  scores <- score(fit, newdata)
  probabilities <- predict(fit, newdata, type = "probs")
  if (!is.matrix(probabilities))
    probabilities <- cbind(1 - probabilities, probabilities)
  expect_near(score_probabilities(scores, levels), probabilities)
  expect_identical(scores$predicted, levels[max.col(probabilities, ties.method = "first")])
  scores
}

test_that("multinom with factors, powers and interactions scores like predict()", {
  skip_without_quillon()
  fit <- nnet::multinom(tension ~ wool + breaks + I(breaks^2) + wool:breaks, data = warpbreaks,
                        maxit = 2000, reltol = 1e-14, trace = FALSE)
  expect_all_scored(expect_category_scores(fit, warpbreaks, fit$lev))
  fit <- nnet::multinom(Species ~ Sepal.Length + log(Petal.Width), data = iris,
                        maxit = 2000, reltol = 1e-14, trace = FALSE)
  expect_all_scored(expect_category_scores(fit, iris, fit$lev))
  fit <- nnet::multinom(tension ~ 0 + wool + breaks, data = warpbreaks,
                        maxit = 2000, reltol = 1e-14, trace = FALSE)
  expect_all_scored(expect_category_scores(fit, warpbreaks, fit$lev))
})

test_that("a two-level multinom is a row of estimates for its second level", {
  skip_without_quillon()
  fit <- nnet::multinom(wool ~ breaks + tension, data = warpbreaks,
                        maxit = 2000, reltol = 1e-14, trace = FALSE)
  expect_all_scored(expect_category_scores(fit, warpbreaks, levels(warpbreaks$wool)))
})
