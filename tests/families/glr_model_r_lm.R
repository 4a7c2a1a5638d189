# Generates the R oracle of the general linear model test: a linear model
# fitted by R's lm() with a string factor, a numeric factor, their
# interaction, a factor-by-covariate interaction and a squared covariate,
# written as a GeneralRegressionModel document, together with new cases and
# R's own predictions (fit, standard error of the mean, 95% interval).
#
# Run from this folder, with the quillon R package installed
# (R CMD INSTALL r/quillon):  Rscript glr_model_r_lm.R
# Writes glr_model_r_lm.pmml, glr_model_r_cases.csv, glr_model_r_expected.csv.

set.seed(20261222)
n <- 80
train <- data.frame(
  colour = factor(sample(c("red", "green", "blue"), n, replace = TRUE),
                  levels = c("red", "green", "blue")),
  dose = factor(sample(c(1, 2), n, replace = TRUE), levels = c(1, 2)),
  x = round(runif(n, -2, 3), 3),
  z = round(rnorm(n, 10, 2), 3)
)
train$y <- with(train,
  1.5 + 0.8 * (colour == "green") - 1.1 * (colour == "blue") + 0.6 * (dose == "2") +
    0.9 * (colour == "blue" & dose == "2") + 0.7 * x - 0.35 * x^2 + 0.2 * z +
    0.15 * z * (colour == "green") + rnorm(n, 0, 0.4))

fit <- lm(y ~ colour * dose + x + I(x^2) + z + colour:z, data = train)

# New cases: every level combination, covariates beyond the training range.
cases <- expand.grid(colour = levels(train$colour), dose = levels(train$dose),
                     x = c(-3.5, 0, 1.25), stringsAsFactors = FALSE)
cases$z <- rep(c(4.5, 10, 17.25), length.out = nrow(cases))
newdata <- cases
newdata$colour <- factor(newdata$colour, levels = levels(train$colour))
newdata$dose <- factor(newdata$dose, levels = levels(train$dose))
pred <- predict(fit, newdata, se.fit = TRUE, interval = "confidence", level = 0.95)

num <- function(v) sprintf("%.17g", v)

quillon::write_pmml(fit, "glr_model_r_lm.pmml")

write.csv(data.frame(colour = cases$colour, dose = cases$dose, x = num(cases$x), z = num(cases$z)),
          "glr_model_r_cases.csv", row.names = FALSE, quote = FALSE)
write.csv(data.frame(predicted = num(pred$fit[, "fit"]), stddev = num(pred$se.fit),
                     ci_lower = num(pred$fit[, "lwr"]), ci_upper = num(pred$fit[, "upr"])),
          "glr_model_r_expected.csv", row.names = FALSE, quote = FALSE)
