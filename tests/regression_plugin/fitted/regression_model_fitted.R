# Generates the R oracle of the RegressionModel plug-in's fitted-model test:
# fits of R's lm(), nnet::multinom() and glm() written as PMML
# RegressionModel documents the way R's pmml package writes them (one
# RegressionTable per category, the base category's table with intercept 0;
# a factor's levels as CategoricalPredictors, the base level at 0;
# I(x^2) as a NumericPredictor of exponent 2; x1:x2 as a PredictorTerm),
# together with new cases and R's own predict() values.
# The binomial glm() fits are written as one table with the link as
# normalizationMethod; the loglog document is the cloglog fit turned
# round (P(first) = exp(-exp(-(-eta)))), as R has no loglog link.
#
# Run from this folder:  Rscript regression_model_fitted.R
# Writes regression_model_fitted_*.pmml, regression_model_fitted_input.csv
# and regression_model_fitted_*_expected.csv.

suppressMessages(library(nnet))
set.seed(20261226)
n <- 200
train <- data.frame(
  colour = factor(sample(c("red", "green", "blue"), n, replace = TRUE),
                  levels = c("red", "green", "blue")),
  x1 = round(runif(n, -2, 3), 3),
  x2 = round(rnorm(n, 5, 2), 3)
)
eta <- with(train, -0.4 + 0.9 * x1 - 0.3 * x2 + 0.7 * (colour == "green") - 0.5 * (colour == "blue"))
train$y <- with(train, 2 + 1.5 * x1 - 0.25 * x1^2 + 0.4 * x2 + 0.1 * x1 * x2 +
                  0.8 * (colour == "green") - 1.2 * (colour == "blue") + rnorm(n, 0, 0.5))
train$yes <- factor(ifelse(runif(n) < plogis(eta), "yes", "no"), levels = c("no", "yes"))
train$count <- rpois(n, exp(0.3 + 0.2 * train$x1 - 0.05 * train$x2))
u <- cbind(0, 0.8 * train$x1 - 0.2 * train$x2 + 0.5, -0.6 * train$x1 + 0.3 * train$x2 - 1) +
  matrix(-log(-log(runif(3 * n))), n, 3)
train$kind <- factor(c("alpha", "beta", "gamma")[max.col(u)], levels = c("alpha", "beta", "gamma"))

cases <- data.frame(
  colour = rep(c("red", "green", "blue"), length.out = 12),
  x1 = c(-3, -1.5, -0.25, 0, 0.5, 1, 1.75, 2.5, 3.5, -2, 0.125, 2.25),
  x2 = c(1, 9.5, 4, 5, 6.25, 0, 3, 7.5, 10, 2.5, 5.5, 8),
  stringsAsFactors = FALSE
)
newdata <- cases
newdata$colour <- factor(newdata$colour, levels = levels(train$colour))

num <- function(v) sprintf("%.17g", v)

data_dictionary <- function(target) {
  fields <- c(
    '    <DataField name="colour" optype="categorical" dataType="string">',
    '      <Value value="red"/>', '      <Value value="green"/>', '      <Value value="blue"/>',
    '    </DataField>',
    '    <DataField name="x1" optype="continuous" dataType="double"/>',
    '    <DataField name="x2" optype="continuous" dataType="double"/>', target)
  c(sprintf('  <DataDictionary numberOfFields="4">'), fields, '  </DataDictionary>')
}

mining_schema <- function(target) {
  c('    <MiningSchema>',
    sprintf('      <MiningField name="%s" usageType="predicted" invalidValueTreatment="returnInvalid"/>', target),
    '      <MiningField name="colour" usageType="active" invalidValueTreatment="returnInvalid"/>',
    '      <MiningField name="x1" usageType="active" invalidValueTreatment="returnInvalid"/>',
    '      <MiningField name="x2" usageType="active" invalidValueTreatment="returnInvalid"/>',
    '    </MiningSchema>')
}

# The predictors of one coefficient vector named as in model.matrix().
predictors <- function(b, sign = 1) {
  lines <- character(0)
  for (name in names(b)) {
    v <- num(sign * b[[name]])
    if (name == "(Intercept)") next
    if (name %in% c("x1", "x2")) {
      lines <- c(lines, sprintf('      <NumericPredictor name="%s" exponent="1" coefficient="%s"/>', name, v))
    } else if (name == "I(x1^2)") {
      lines <- c(lines, sprintf('      <NumericPredictor name="x1" exponent="2" coefficient="%s"/>', v))
    } else if (name == "x1:x2") {
      lines <- c(lines, sprintf('      <PredictorTerm coefficient="%s">', v),
                 '        <FieldRef field="x1"/>', '        <FieldRef field="x2"/>',
                 '      </PredictorTerm>')
    } else if (startsWith(name, "colour")) {
      if (!any(grepl('value="red"', lines)))
        lines <- c(lines, '      <CategoricalPredictor name="colour" value="red" coefficient="0"/>')
      lines <- c(lines, sprintf('      <CategoricalPredictor name="colour" value="%s" coefficient="%s"/>',
                                substring(name, 7), v))
    } else stop("unexpected coefficient ", name)
  }
  lines
}

table_of <- function(b, category = NULL, sign = 1) {
  head <- if (is.null(category)) sprintf('    <RegressionTable intercept="%s">', num(sign * b[["(Intercept)"]]))
          else sprintf('    <RegressionTable intercept="%s" targetCategory="%s">',
                       num(sign * b[["(Intercept)"]]), category)
  c(head, predictors(b, sign), '    </RegressionTable>')
}

write_document <- function(file, description, target, model_attributes, tables, target_name) {
  lines <- c('<?xml version="1.0"?>',
    '<PMML version="4.4.1" xmlns="http://www.dmg.org/PMML-4_4">',
    sprintf('  <Header description="%s"/>', description),
    data_dictionary(target),
    sprintf('  <RegressionModel %s>', model_attributes),
    mining_schema(target_name), tables, '  </RegressionModel>', '</PMML>')
  writeLines(lines, file)
}

categories <- function(levels) {
  c(sprintf('    <DataField name="%s" optype="categorical" dataType="string">', levels$name),
    sprintf('      <Value value="%s"/>', levels$values), '    </DataField>')
}

write_expected <- function(file, frame) write.csv(frame, file, row.names = FALSE, quote = FALSE)

write.csv(cases, "regression_model_fitted_input.csv", row.names = FALSE, quote = FALSE)

# lm(): a regression, no normalization.
lm_fit <- lm(y ~ x1 + I(x1^2) + x2 + colour + x1:x2, data = train)
write_document("regression_model_fitted_lm.pmml", "Linear Regression Model",
  '    <DataField name="y" optype="continuous" dataType="double"/>',
  'modelName="lm_Model" functionName="regression" algorithmName="least squares"',
  table_of(coef(lm_fit)), "y")
write_expected("regression_model_fitted_lm_expected.csv",
               data.frame(predicted = num(predict(lm_fit, newdata))))

# nnet::multinom(): softmax over one table per category.
mn_fit <- multinom(kind ~ x1 + x2 + colour, data = train, trace = FALSE, reltol = 1e-12, maxit = 1000)
b <- coef(mn_fit)
tables <- c(table_of(b["beta", ], "beta"), table_of(b["gamma", ], "gamma"),
            '    <RegressionTable intercept="0.0" targetCategory="alpha"/>')
write_document("regression_model_fitted_multinom.pmml", "Multinomial Logistic Model",
  categories(list(name = "kind", values = levels(train$kind))),
  'modelName="multinom_Model" functionName="classification" algorithmName="multinom" normalizationMethod="softmax"',
  tables, "kind")
p <- predict(mn_fit, newdata, type = "probs")
write_expected("regression_model_fitted_multinom_expected.csv", data.frame(
  predicted = as.character(predict(mn_fit, newdata, type = "class")),
  "probability(alpha)" = num(p[, "alpha"]), "probability(beta)" = num(p[, "beta"]),
  "probability(gamma)" = num(p[, "gamma"]), check.names = FALSE))

# Binary nnet::multinom(): one table and the base category's intercept-only table.
bin_fit <- multinom(yes ~ x1 + x2 + colour, data = train, trace = FALSE, reltol = 1e-12, maxit = 1000)
tables <- c(table_of(coef(bin_fit), "yes"), '    <RegressionTable intercept="0.0" targetCategory="no"/>')
write_document("regression_model_fitted_binary_multinom.pmml", "Multinomial Logistic Model",
  categories(list(name = "yes", values = levels(train$yes))),
  'modelName="multinom_Model" functionName="classification" algorithmName="multinom" normalizationMethod="softmax"',
  tables, "yes")
p <- predict(bin_fit, newdata, type = "probs")
write_expected("regression_model_fitted_binary_multinom_expected.csv", data.frame(
  "probability(no)" = num(1 - p), "probability(yes)" = num(p), check.names = FALSE))

# Binomial glm(): one table, the link as normalizationMethod.
binary_document <- function(link, method, category, sign) {
  fit <- glm(yes ~ x1 + x2 + colour, family = binomial(link = link), data = train,
             control = glm.control(epsilon = 1e-14, maxit = 100))
  file <- sprintf("regression_model_fitted_%s.pmml", method)
  write_document(file, sprintf("Binomial glm with link %s", link),
    categories(list(name = "yes", values = levels(train$yes))),
    sprintf('modelName="glm_Model" functionName="classification" normalizationMethod="%s"', method),
    table_of(coef(fit), category, sign), "yes")
  p <- predict(fit, newdata, type = "response")
  write_expected(sprintf("regression_model_fitted_%s_expected.csv", method), data.frame(
    "probability(no)" = num(1 - p), "probability(yes)" = num(p), check.names = FALSE))
}
binary_document("logit", "logit", "yes", 1)
binary_document("probit", "probit", "yes", 1)
binary_document("cloglog", "cloglog", "yes", 1)
binary_document("cauchit", "cauchit", "yes", 1)
binary_document("cloglog", "loglog", "no", -1)

# Poisson glm(): a regression with the exp normalization.
pois_fit <- glm(count ~ x1 + x2 + colour, family = poisson, data = train,
                control = glm.control(epsilon = 1e-14, maxit = 100))
write_document("regression_model_fitted_exp.pmml", "Poisson glm",
  '    <DataField name="count" optype="continuous" dataType="double"/>',
  'modelName="glm_Model" functionName="regression" normalizationMethod="exp"',
  table_of(coef(pois_fit)), "count")
write_expected("regression_model_fitted_exp_expected.csv",
               data.frame(predicted = num(predict(pois_fit, newdata, type = "response"))))
