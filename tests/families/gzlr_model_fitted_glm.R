# Fits four generalized linear models with R's glm on published data sets,
# writes each with quillon::write_pmml (a GeneralRegressionModel with its
# covariance matrix), and writes the cases with R's own predictions:
#   poisson_offset  Poisson, log link, offset log(Holders)     (MASS::Insurance)
#   gamma_log       Gamma, log link                            (datasets::mtcars)
#   binomial_trials binomial, logit link, Total trials         (MASS::menarche)
#   probit_binary   binomial 0/1 target, probit link           (MASS::Pima.tr)
# For the numeric targets the expected columns are R's mean (type
# "response"), the standard error of the linear predictor (type "link") and
# the interval linkinv(eta -/+ qnorm(0.975) se) through R's own linkinv; the
# binary target gets R's predicted class and probabilities. It also prints,
# per model, how far that interval lies from R's delta-method interval
# mu -/+ qnorm(0.975) se(mu) (type "response").
#
# Run from this folder, with the quillon R package installed
# (R CMD INSTALL r/quillon): Rscript gzlr_model_fitted_glm.R
# Outputs: gzlr_model_fitted_<name>.pmml, _input.csv, _expected.csv
library(MASS)

num <- function(x) sprintf("%.17g", x)

write_document <- function(name, fit) {
  quillon::write_pmml(fit, sprintf("gzlr_model_fitted_%s.pmml", name))
}

write_numeric_expected <- function(name, fit, data, trials = 1) {
  link <- predict(fit, newdata = data, type = "link", se.fit = TRUE)
  mu <- predict(fit, newdata = data, type = "response", se.fit = TRUE)
  z <- qnorm(0.975)
  lower <- fit$family$linkinv(link$fit - z * link$se.fit) * trials
  upper <- fit$family$linkinv(link$fit + z * link$se.fit) * trials
  expected <- data.frame(predicted = num(mu$fit * trials), stddev = num(link$se.fit),
                         ci_lower = num(lower), ci_upper = num(upper))
  write.csv(expected, sprintf("gzlr_model_fitted_%s_expected.csv", name), row.names = FALSE,
            quote = FALSE)
  delta_lower <- (mu$fit - z * mu$se.fit) * trials
  delta_upper <- (mu$fit + z * mu$se.fit) * trials
  cat(sprintf("%s: largest |bound - delta-method bound| %.3g (relative to the mean %.3g)\n", name,
              max(abs(c(lower - delta_lower, upper - delta_upper))),
              max(abs(c(lower - delta_lower, upper - delta_upper)) / (mu$fit * trials))))
}

write_input <- function(name, data) {
  for (column in names(data)) if (is.numeric(data[[column]])) data[[column]] <- num(data[[column]])
  write.csv(data, sprintf("gzlr_model_fitted_%s_input.csv", name), row.names = FALSE, quote = FALSE)
}

# Poisson with an offset.
insurance <- Insurance
insurance$District <- factor(as.character(insurance$District))
insurance$Group <- factor(paste0("G", as.integer(insurance$Group)))
insurance$logHolders <- log(insurance$Holders)
fit <- glm(Claims ~ District + Group + offset(logHolders), family = poisson, data = insurance,
           control = glm.control(epsilon = 1e-14, maxit = 100))
write_document("poisson_offset", fit)
write_input("poisson_offset", insurance[, c("District", "Group", "logHolders")])
write_numeric_expected("poisson_offset", fit, insurance)

# Gamma with a log link.
cars <- mtcars
fit <- glm(mpg ~ wt + hp, family = Gamma(link = "log"), data = cars,
           control = glm.control(epsilon = 1e-14, maxit = 100))
write_document("gamma_log", fit)
write_input("gamma_log", cars[, c("wt", "hp")])
write_numeric_expected("gamma_log", fit, cars)

# Binomial with a trials variable: the mean is the expected count.
fit <- glm(cbind(Menarche, Total - Menarche) ~ Age, family = binomial, data = menarche,
           control = glm.control(epsilon = 1e-14, maxit = 100))
write_document("binomial_trials", fit)
write_input("binomial_trials", menarche[, c("Age", "Total")])
write_numeric_expected("binomial_trials", fit, menarche, trials = menarche$Total)

# Binomial 0/1 target with a probit link, read as a classification: the
# factor response makes the document a classification of its levels.
pima <- Pima.tr
pima$diabetic <- factor(as.integer(pima$type == "Yes"))
fit <- glm(diabetic ~ glu + bmi + age, family = binomial(link = "probit"), data = pima,
           control = glm.control(epsilon = 1e-14, maxit = 100))
write_document("probit_binary", fit)
write_input("probit_binary", pima[, c("glu", "bmi", "age")])
p <- predict(fit, newdata = pima, type = "response")
link <- predict(fit, newdata = pima, type = "link", se.fit = TRUE)
delta <- predict(fit, newdata = pima, type = "response", se.fit = TRUE)
z <- qnorm(0.975)
bounds <- c(pnorm(link$fit - z * link$se.fit) - (p - z * delta$se.fit),
            pnorm(link$fit + z * link$se.fit) - (p + z * delta$se.fit))
cat(sprintf("probit_binary: largest |bound - delta-method bound| of the probability %.3g\n",
            max(abs(bounds))))
expected <- data.frame(predicted = ifelse(p < 0.5, 0, 1), `probability(0)` = num(1 - p),
                       `probability(1)` = num(p), check.names = FALSE)
write.csv(expected, "gzlr_model_fitted_probit_binary_expected.csv", row.names = FALSE, quote = FALSE)
