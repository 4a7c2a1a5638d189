# MASS::polr: the probability of every level, as predict(type = "probs"),
# for every method.

ordinal_cases <- function() {
  set.seed(20261226)
  n <- 150
  cases <- data.frame(x = rnorm(n, 2, 1.5), z = runif(n, 0.5, 3),
                      g = factor(sample(c("a", "b", "c"), n, replace = TRUE)),
                      o = runif(n, -0.5, 0.5))
  latent <- 0.8 * cases$x - 0.6 * log(cases$z) + c(a = 0, b = 0.7, c = -0.5)[cases$g] +
    cases$o + rlogis(n)
  cases$y <- cut(latent, c(-Inf, 0.5, 1.8, 3, Inf), labels = c("low", "mid", "high", "top"),
                 ordered_result = TRUE)
  cases
}

expect_polr_scores <- function(fit, newdata) {
  scores <- score(fit, newdata)
  probabilities <- predict(fit, newdata, type = "probs")
  expect_near(score_probabilities(scores, fit$lev), probabilities)
  expect_identical(unname(scores$predicted),
                   fit$lev[max.col(probabilities, ties.method = "first")])
  expect_all_scored(scores)
}

test_that("polr scores like predict() for every method", {
  skip_without_quillon()
  cases <- ordinal_cases()
  for (method in c("logistic", "probit", "cloglog", "loglog", "cauchit")) {
    fit <- MASS::polr(y ~ x + g, data = cases, method = method, Hess = TRUE)
    expect_polr_scores(fit, cases)
  }
  fit <- MASS::polr(Sat ~ Infl + Type + Cont, weights = Freq, data = MASS::housing, Hess = TRUE)
  expect_polr_scores(fit, MASS::housing)
})

test_that("polr with a transformed term, an interaction and an offset", {
  skip_without_quillon()
  cases <- ordinal_cases()
  fit <- MASS::polr(y ~ x + log(z) * g + offset(o), data = cases, Hess = TRUE)
  scores <- score(fit, cases)
  # predict() leaves the offset out for new data; fitted() has it.
  expect_near(score_probabilities(scores, fit$lev), fitted(fit))
  expect_all_scored(scores)
})

test_that("a level without cases, whose column polr drops, scores as fitted() does", {
  skip_without_quillon()
  housing <- MASS::housing
  housing$Cont <- factor(housing$Cont, levels = c("Low", "High", "None"))
  fit <- suppressWarnings(MASS::polr(Sat ~ Infl + Cont, weights = Freq, data = housing,
                                     Hess = TRUE))
  # predict() cannot score new data with the dropped column; fitted() can.
  scores <- score(fit, housing)
  expect_near(score_probabilities(scores, fit$lev), fitted(fit))
  expect_all_scored(scores)
})
