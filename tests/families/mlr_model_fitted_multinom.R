# Fits a three-category multinomial logistic regression with nnet::multinom
# on R's warpbreaks data (tension ~ wool, breaks, breaks^2 and the
# wool:breaks interaction), writes it as a PMML GeneralRegressionModel, and
# writes the cases with R's own predicted class and probabilities.
#
# Run from this folder, with the quillon R package installed
# (R CMD INSTALL r/quillon): Rscript mlr_model_fitted_multinom.R
# Outputs: mlr_model_fitted_multinom.pmml, mlr_model_fitted_multinom_input.csv,
#          mlr_model_fitted_multinom_expected.csv
library(nnet)

data(warpbreaks)
set.seed(20261222)
fit <- multinom(tension ~ wool + breaks + I(breaks^2) + wool:breaks,
                data = warpbreaks, maxit = 2000, reltol = 1e-14, trace = FALSE)

num <- function(x) sprintf("%.17g", x)
quillon::write_pmml(fit, "mlr_model_fitted_multinom.pmml")

write.csv(warpbreaks[, c("wool", "breaks")], "mlr_model_fitted_multinom_input.csv",
          row.names = FALSE, quote = FALSE)

probs <- predict(fit, newdata = warpbreaks, type = "probs")
expected <- data.frame(predicted = as.character(predict(fit, newdata = warpbreaks,
                                                        type = "class")))
for (category in colnames(probs)) {
  expected[[sprintf("probability(%s)", category)]] <- num(probs[, category])
}
write.csv(expected, "mlr_model_fitted_multinom_expected.csv", row.names = FALSE, quote = FALSE)
