# Fits two Cox proportional-hazards models with survival::coxph on the lung
# data of the survival package: one without strata (age and the factor
# ph.ecog) and one stratified by sex, writes each with quillon::write_pmml
# (a GeneralRegressionModel with its centred baseline cumulative hazard and
# its base point, the coefficient means), and writes the cases
# with R's own predictions: the cumulative hazard at the case's own time
# (predict type "expected") and the survival exp(-hazard). Ties are
# handled by Breslow's method: under Efron's default R's expected hazard of
# a case at a tied event time is not the step function of basehaz.
#
# Run from this folder, with the quillon R package installed
# (R CMD INSTALL r/quillon): Rscript cox_model_fitted_coxph.R
# Outputs: cox_model_fitted_coxph_input.csv and, for each model NAME in
#          plain and strata, cox_model_fitted_coxph_NAME.pmml and
#          cox_model_fitted_coxph_NAME_expected.csv

library(survival)

cases <- lung[!is.na(lung$ph.ecog), c("time", "status", "age", "sex", "ph.ecog")]
cases$ecog <- factor(cases$ph.ecog)
num <- function(x) sprintf("%.17g", x)

write_model <- function(fit, name) {
  quillon::write_pmml(fit, sprintf("cox_model_fitted_coxph_%s.pmml", name))
  expected <- predict(fit, type = "expected")
  write.csv(data.frame(predicted = num(exp(-expected)), cumhazard = num(expected)),
            sprintf("cox_model_fitted_coxph_%s_expected.csv", name), row.names = FALSE,
            quote = FALSE)
}

control <- coxph.control(eps = 1e-12, toler.chol = 1e-14, iter.max = 100)
write_model(coxph(Surv(time, status) ~ age + ecog, data = cases, control = control,
                  ties = "breslow"),
            "plain")
write_model(coxph(Surv(time, status) ~ age + ecog + strata(sex), data = cases,
                  control = control, ties = "breslow"), "strata")
write.csv(data.frame(time = cases$time, age = cases$age, sex = cases$sex,
                     ecog = as.character(cases$ecog)),
          "cox_model_fitted_coxph_input.csv", row.names = FALSE, quote = FALSE)
