library(survival)

# survival::clogit: exp(x'beta) / (1 + exp(x'beta)), the probability that
# the case is the one of a pair whose other member has x'beta = 0.

test_that("clogit scores the conditional probability of its linear predictor", {
  skip_without_quillon()
  infert <- transform(datasets::infert, spont = factor(spontaneous))
  control <- survival::coxph.control(eps = 1e-12, toler.chol = 1e-13, iter.max = 100)
  for (method in c("exact", "approximate", "efron")) {
    fit <- clogit(case ~ spont + induced + log(age) + strata(stratum), data = infert,
                            method = method, control = control)
    scores <- score(fit, infert)
    lp <- predict(fit, infert, type = "lp", reference = "zero")
    expect_near(scores$predicted, plogis(lp))
    expect_all_scored(scores)
  }
})
