library(survival)

# survival::coxph: the cumulative hazard at the case's own time, as
# predict(type = "expected") gives it for new data, and the survival
# exp(-H), as predict(type = "survival").

lung_cases <- function() {
  cases <- survival::lung[!is.na(survival::lung$ph.ecog), ]
  cases$ecog <- factor(cases$ph.ecog)
  cases$sex <- factor(cases$sex, labels = c("male", "female"))
  cases
}

cox_control <- survival::coxph.control(eps = 1e-12, toler.chol = 1e-14, iter.max = 100)

expect_cox_scores <- function(fit, newdata) {
  scores <- score(fit, newdata)
  expected <- predict(fit, newdata, type = "expected")
  expect_near(scores$cumhazard, expected)
  expect_near(scores$predicted, predict(fit, newdata, type = "survival"))
  expect_near(scores$predicted, exp(-expected))
  scores
}

test_that("coxph with factors and strata scores like predict() for new data", {
  skip_without_quillon()
  cases <- lung_cases()
  newdata <- cases[seq(1, nrow(cases), by = 7), ]
  for (ties in c("breslow", "efron")) {
    fits <- list(
      coxph(Surv(time, status) ~ age + ecog, data = cases,
                      ties = ties, control = cox_control),
      coxph(Surv(time, status) ~ age + ecog + I(age^2) + sqrt(age) + strata(sex),
                      data = cases, ties = ties, control = cox_control))
    for (fit in fits) expect_all_scored(expect_cox_scores(fit, newdata))
  }
})

test_that("coxph with Efron ties: the step function of the baseline, also at tied times", {
  skip_without_quillon()
  cases <- lung_cases()
  fit <- coxph(Surv(time, status) ~ age + ecog, data = cases,
                         control = cox_control)
  tied <- cases[cases$time %in% cases$time[duplicated(cases$time) & cases$status == 2], ]
  expect_gt(nrow(tied), 10)
  expect_all_scored(expect_cox_scores(fit, tied))
})

test_that("missing values in newdata leave the case unscored", {
  skip_without_quillon()
  cases <- lung_cases()
  fit <- coxph(Surv(time, status) ~ age + ecog, data = cases,
                         control = cox_control)
  newdata <- cases[1:5, ]
  newdata$age[2] <- NA
  newdata$time[4] <- NA
  expect_warning(scores <- score(fit, newdata), "2 of 5 cases were not scored", fixed = TRUE)
  expect_identical(which(scores$status != 0L), c(2L, 4L))
  expect_near(scores$cumhazard[-c(2, 4)], predict(fit, newdata[-c(2, 4), ], type = "expected"))
})
