library(survival)

# Fits, terms and responses that have no document are refused with an R
# error that names them.

expect_refused <- function(fit, pattern) {
  expect_error(write_pmml(fit, tempfile(fileext = ".pmml")), pattern, fixed = TRUE)
}

test_that("terms without a PMML form are refused by name", {
  cars <- mtcars
  expect_refused(lm(mpg ~ poly(wt, 2), data = cars), "'poly(wt, 2)'")
  expect_refused(lm(mpg ~ splines::ns(hp, 3), data = cars), "'splines::ns(hp, 3)'")
  expect_refused(lm(mpg ~ wt + cut(hp, 3), data = cars), "'cut(hp, 3)'")
  expect_refused(lm(mpg ~ pmax(wt, 3), data = cars), "'pmax(wt, 3)'")
  expect_refused(glm(am ~ I(wt > 3), binomial, cars), "'I(wt > 3)'")
  expect_refused(lm(mpg ~ wt, data = cars, offset = hp), "offset")
})

test_that("fits of other classes are refused by class", {
  expect_refused(nls(mpg ~ a * exp(b * wt), mtcars, start = list(a = 40, b = -0.3)), "'nls'")
  expect_refused(loess(mpg ~ wt, mtcars), "'loess'")
  expect_refused(lm(cbind(mpg, qsec) ~ wt, mtcars), "'mlm'")
  expect_refused(list(coefficients = 1), "'list'")
  expect_refused(survreg(Surv(time, status) ~ age, survival::lung),
                 "'survreg'")
})

test_that("families, links and responses that cannot be scored are refused by name", {
  pima <- transform(MASS::Pima.tr, diabetic = as.integer(type == "Yes"))
  expect_refused(glm(diabetic ~ glu, binomial(link = "cauchit"), pima), "'cauchit'")
  expect_refused(glm(mpg ~ wt, quasi(variance = "mu", link = "log"), mtcars), "'quasi'")
  budworm <- data.frame(dead = c(1, 4, 9, 13), alive = c(19, 16, 11, 7), dose = 0:3)
  expect_refused(glm(cbind(dead, alive) ~ dose, binomial, budworm), "'cbind(dead, alive)'")
  expect_refused(coxph(Surv(start, stop, event) ~ age,
                                 data = survival::heart), "Surv(start, stop, event)")
  expect_refused(coxph(Surv(time, status) ~ age + strata(sex, ph.ecog),
                                 data = survival::lung), "'strata(sex, ph.ecog)'")
  expect_refused(coxph(Surv(time, status) ~ age + offset(wt.loss),
                                 data = survival::lung), "offset")
  expect_refused(coxph(Surv(time, status) ~ pspline(age),
                                 data = survival::lung), "coxph.penal")
})
