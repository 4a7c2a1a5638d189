# glm: the mean (type "response"), the standard error of the linear
# predictor, and the interval linkinv(eta -/+ z se) of every family and link.

expect_glm_scores <- function(fit, newdata, trials = 1) {
  scores <- score(fit, newdata)
  link <- predict(fit, newdata, type = "link", se.fit = TRUE)
  z <- qnorm(0.975)
  inverse <- fit$family$linkinv
  bounds <- cbind(inverse(link$fit - z * link$se.fit), inverse(link$fit + z * link$se.fit)) * trials
  expect_near(scores$predicted, predict(fit, newdata, type = "response") * trials)
  expect_near(scores$stddev, link$se.fit)
  expect_near(pmin(scores$ci_lower, scores$ci_upper), pmin(bounds[, 1], bounds[, 2]))
  expect_near(pmax(scores$ci_lower, scores$ci_upper), pmax(bounds[, 1], bounds[, 2]))
  scores
}

glm_control <- glm.control(epsilon = 1e-14, maxit = 100)

test_that("every family and link scores like predict()", {
  skip_without_quillon()
  cars <- transform(mtcars, cyl = factor(cyl))
  pima <- transform(MASS::Pima.tr, diabetic = as.integer(type == "Yes"))
  counts <- warpbreaks
  cases <- list(
    list(mpg ~ wt + cyl, gaussian, cars),
    list(mpg ~ wt + cyl, gaussian(link = "log"), cars),
    list(mpg ~ wt + hp, gaussian(link = "inverse"), cars),
    list(diabetic ~ glu + bmi + age, binomial, pima),
    list(diabetic ~ glu + bmi + age, binomial(link = "probit"), pima),
    list(diabetic ~ glu + bmi + age, binomial(link = "cloglog"), pima),
    list(diabetic ~ glu + bmi, quasibinomial, pima),
    list(breaks ~ wool * tension, poisson, counts),
    list(breaks ~ wool + tension, poisson(link = "sqrt"), counts),
    list(breaks ~ wool + tension, poisson(link = "identity"), counts),
    list(breaks ~ wool + tension, quasipoisson, counts),
    list(mpg ~ wt + hp, Gamma, cars),
    list(mpg ~ wt + hp, Gamma(link = "log"), cars),
    list(mpg ~ wt + hp, Gamma(link = "identity"), cars),
    list(mpg ~ wt + hp, inverse.gaussian, cars),
    list(mpg ~ wt + hp, inverse.gaussian(link = "log"), cars),
    list(mpg ~ wt + hp, Gamma(link = power(1 / 3)), cars))
  for (case in cases) {
    fit <- glm(case[[1]], family = case[[2]], data = case[[3]], control = glm_control)
    expect_all_scored(expect_glm_scores(fit, case[[3]]))
  }
})

test_that("a binomial log link and a negative binomial fit score like predict()", {
  skip_without_quillon()
  pima <- transform(MASS::Pima.tr, diabetic = as.integer(type == "Yes"))
  # The log link leaves (0, 1) on the way; R says so and ends inside it.
  fit <- suppressWarnings(glm(diabetic ~ bmi, family = binomial(link = "log"), data = pima,
             start = c(-3, 0.01), control = glm.control(maxit = 100)))
  expect_glm_scores(fit, pima)
  fit <- MASS::glm.nb(Days ~ Sex + Age + Lrn, data = MASS::quine)
  expect_glm_scores(fit, MASS::quine)
})

test_that("offsets from the formula and from the call are part of the document", {
  skip_without_quillon()
  insurance <- transform(MASS::Insurance, Group = factor(as.character(Group)),
                         logHolders = log(Holders))
  fits <- list(
    glm(Claims ~ District + Group + offset(logHolders), poisson, insurance, control = glm_control),
    glm(Claims ~ District + Age + offset(log(Holders)), poisson, insurance, control = glm_control),
    glm(Claims ~ District, poisson, insurance, offset = log(Holders), control = glm_control))
  for (fit in fits) expect_all_scored(expect_glm_scores(fit, insurance))
})

test_that("binomial counts from a two-column response are scored with their trials", {
  skip_without_quillon()
  menarche <- MASS::menarche
  fit <- glm(cbind(Menarche, Total - Menarche) ~ Age, binomial, menarche, control = glm_control)
  expect_all_scored(expect_glm_scores(fit, menarche, trials = menarche$Total))
  budworm <- data.frame(dose = rep(0:5, 2), dead = c(1, 4, 9, 13, 18, 20, 0, 2, 6, 10, 12, 16),
                        sex = factor(rep(c("M", "F"), each = 6)))
  budworm$total <- 20
  fit <- glm(cbind(dead, total - dead) ~ sex * dose, binomial, budworm, control = glm_control)
  expect_all_scored(expect_glm_scores(fit, budworm, trials = 20))
})

test_that("a factor response is a classification with R's probabilities", {
  skip_without_quillon()
  pima <- MASS::Pima.tr
  fit <- glm(type ~ glu + bmi + npreg, family = binomial, data = pima, control = glm_control)
  scores <- score(fit, pima)
  p <- predict(fit, pima, type = "response")
  expect_near(score_probabilities(scores, levels(pima$type)), cbind(1 - p, p))
  expect_identical(scores$predicted, unname(ifelse(p < 0.5, "No", "Yes")))
})

test_that("missing values and a model without intercept", {
  skip_without_quillon()
  cars <- mtcars
  fit <- glm(mpg ~ 0 + wt + factor(cyl), family = Gamma(link = "log"), data = cars,
             control = glm_control)
  cars$wt[3] <- NA
  expect_warning(scores <- expect_glm_scores(fit, cars), "field 'wt': 1 absent", fixed = TRUE)
  expect_true(scores$status[3] != 0L)
})

test_that("contrast matrices set on the data are written as the fit used them", {
  skip_without_quillon()
  cases <- transform(datasets::infert, induced = factor(induced))
  contrasts(cases$education) <- contr.helmert(nlevels(cases$education))
  contrasts(cases$induced) <- matrix(c(1, 0, -1, 0.5, 2, 0.25), 3)
  fit <- glm(case ~ education * age + induced + spontaneous, family = binomial, data = cases,
             control = glm_control)
  scores <- score(fit, cases)
  # predict() on the fitted data, which keeps the contrasts of the fit.
  link <- predict(fit, type = "link", se.fit = TRUE)
  expect_near(scores$predicted, fitted(fit))
  expect_near(scores$stddev, link$se.fit)
  expect_all_scored(scores)
})
