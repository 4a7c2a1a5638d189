# Fits a conditional logistic regression with survival::clogit on R's infert
# data (matched case-control sets, matched on education among others: case ~
# spontaneous abortions as a factor + induced abortions, stratified by the
# matched set), writes it as a PMML GeneralRegressionModel,
# and writes the cases with R's own linear predictor turned into the
# probability of being a case, plogis(x'beta).
#
# Run from this folder, with the quillon R package installed
# (R CMD INSTALL r/quillon): Rscript clr_model_fitted_clogit.R
# Outputs: clr_model_fitted_clogit.pmml, clr_model_fitted_clogit_input.csv,
#          clr_model_fitted_clogit_expected.csv
library(survival)

data(infert)
infert$spont <- factor(infert$spontaneous)
fit <- clogit(case ~ spont + induced + strata(stratum), data = infert,
              control = coxph.control(eps = 1e-12, toler.chol = 1e-13, iter.max = 100))

num <- function(x) sprintf("%.17g", x)
quillon::write_pmml(fit, "clr_model_fitted_clogit.pmml")

write.csv(infert[, c("spont", "induced")],
          "clr_model_fitted_clogit_input.csv", row.names = FALSE, quote = FALSE)

lp <- predict(fit, newdata = infert, type = "lp", reference = "zero")
write.csv(data.frame(predicted = num(plogis(lp))), "clr_model_fitted_clogit_expected.csv",
          row.names = FALSE, quote = FALSE)
