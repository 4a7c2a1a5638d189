# lm: the mean, its standard error and the t interval of predict().

# The interval carries the scorer's t quantile, within 1e-8 of qt() from
# 20 degrees of freedom on.
expect_lm_scores <- function(fit, newdata) {
  scores <- score(fit, newdata)
  want <- predict(fit, newdata, se.fit = TRUE, interval = "confidence")
  expect_near(scores$predicted, want$fit[, "fit"])
  expect_near(scores$stddev, want$se.fit)
  half_width <- abs(want$fit[, "upr"] - want$fit[, "fit"])
  expect_near(scores$ci_lower, want$fit[, "lwr"], 1e-9 + 1e-8 * max(half_width, na.rm = TRUE))
  expect_near(scores$ci_upper, want$fit[, "upr"], 1e-9 + 1e-8 * max(half_width, na.rm = TRUE))
  scores
}

test_that("lm with factors, interactions and transformed terms scores like predict()", {
  skip_without_quillon()
  cars <- mtcars
  cars$gear <- factor(cars$gear)
  cars$am <- cars$am == 1
  fits <- list(
    lm(mpg ~ wt + I(wt^2) + gear * hp + log(disp), data = cars),
    lm(mpg ~ factor(cyl):wt + am + sqrt(hp) + I(1 / qsec), data = cars),
    lm(mpg ~ wt * hp + I(wt^3):gear, data = cars),
    lm(mpg ~ I(log10(hp) - abs(qsec - 18)) + exp(wt / 5) + I(disp^0.5) + I(-drat), data = cars))
  for (fit in fits) expect_all_scored(expect_lm_scores(fit, cars))
})

test_that("lm without an intercept codes its first factor by all levels", {
  skip_without_quillon()
  cars <- transform(mtcars, cyl = factor(cyl))
  expect_lm_scores(lm(mpg ~ 0 + cyl + wt, data = cars), cars)
  expect_lm_scores(lm(mpg ~ wt + hp - 1, data = cars), cars)
})

test_that("lm keeps contrasts as the fit used them", {
  skip_without_quillon()
  breaks <- warpbreaks
  breaks$tension <- factor(breaks$tension, ordered = TRUE)
  fit <- lm(breaks ~ tension * wool, data = breaks, contrasts = list(wool = contr.sum))
  expect_all_scored(expect_lm_scores(fit, breaks))
  fit <- lm(breaks ~ wool + tension, data = warpbreaks,
            contrasts = list(tension = "contr.helmert"))
  expect_all_scored(expect_lm_scores(fit, warpbreaks))
})

test_that("a level the fit did not use is refused case by case, not scored", {
  skip_without_quillon()
  cars <- mtcars
  cars$carb <- factor(cars$carb, levels = c(1, 2, 3, 4, 5, 6, 8, 12))
  fit <- lm(mpg ~ carb + wt, data = cars)
  newdata <- cars[c(1, 3, 7, 10, 30, 31), ]
  expect_all_scored(expect_lm_scores(fit, newdata))
  newdata$carb[2] <- "12"
  expect_warning(scores <- score(fit, newdata), "field 'carb': 1 invalid", fixed = TRUE)
  expect_true(scores$status[2] != 0L && is.na(scores$predicted[2]))
  expect_near(scores$predicted[-2], predict(fit, newdata[-2, ]))
})

test_that("aliased columns of a rank-deficient fit score as predict() does", {
  skip_without_quillon()
  cars <- transform(mtcars, double_wt = 2 * wt)
  fit <- lm(mpg ~ factor(carb) + wt + double_wt, data = cars)
  expect_true(anyNA(coef(fit)))
  expect_all_scored(suppressWarnings(expect_lm_scores(fit, cars)))
})

test_that("missing values in newdata give an unscored row, as predict() gives NA", {
  skip_without_quillon()
  fit <- lm(mpg ~ wt + factor(cyl), data = mtcars)
  newdata <- mtcars[1:6, ]
  newdata$wt[2] <- NA
  newdata$cyl[5] <- NA
  expect_warning(scores <- expect_lm_scores(fit, newdata), "2 of 6 cases were not scored",
                 fixed = TRUE)
  expect_identical(scores$status != 0L, is.na(scores$predicted))
  expect_identical(which(is.na(scores$predicted)), c(2L, 5L))
})

test_that("names and levels with markup characters and accents survive the document", {
  skip_without_quillon()
  data <- data.frame(y = c(1.2, 2.3, 3.1, 4.8, 5.2, 6.9, 7.1, 8.4),
                     `dose <&> "mg"` = c(1, 2, 3, 4, 5, 6, 7, 8),
                     group = factor(rep(c("a&b", "<c>", "d\"e", "\u00e9t\u00e9"), 2)),
                     check.names = FALSE)
  fit <- lm(y ~ group + `dose <&> "mg"`, data = data)
  scores <- score(fit, data)
  expect_all_scored(scores)
  expect_near(scores$predicted, predict(fit, data))
})
