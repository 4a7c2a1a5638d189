# Fits cumulative link models with MASS::polr on simulated data (an ordered
# four-category target, two covariates, a three-level factor, an offset)
# and writes each fit as PMML GeneralRegressionModel documents, with the
# cases and R's own fitted probabilities.
#
# polr models P(Y <= j) = F(zeta_j - eta). An ordinalMultinomial document
# scores F(theta_j + eta), so it takes theta = zeta and the negated slopes;
# an ordinal generalized linear document scores F(theta_j - eta) and takes
# the coefficients as they are.
#
# Run from this folder, with the quillon R package installed
# (R CMD INSTALL r/quillon): Rscript ordinal_model_fitted_polr.R
# Outputs: ordinal_model_fitted_input.csv, and per fit <fit>_expected.csv
#          with the documents <fit>_<family>.pmml.
library(MASS)

set.seed(20261222)
n <- 120
cases <- data.frame(x = round(rnorm(n, 2, 1.5), 3), z = round(runif(n, -1, 3), 3),
                    g = factor(sample(c("a", "b", "c"), n, replace = TRUE)),
                    o = round(runif(n, -0.5, 0.5), 3))
latent <- 0.8 * cases$x - 0.6 * cases$z + c(a = 0, b = 0.7, c = -0.5)[as.character(cases$g)] +
  cases$o + rlogis(n)
levels <- c("low", "mid", "high", "top")
cases$y <- factor(levels[findInterval(latent, c(-Inf, 0.5, 1.8, 3, Inf))], levels = levels,
                  ordered = TRUE)

num <- function(x) sprintf("%.17g", x)

fits <- list(
  logit = list(model = polr(y ~ x + z + g, data = cases, method = "logistic"),
               families = c("ordinal", "ordinal_generalized")),
  probit = list(model = polr(y ~ x + g, data = cases, method = "probit"),
                families = c("ordinal", "ordinal_generalized_attributes")),
  cloglog_offset = list(model = polr(y ~ x + z + g + offset(o), data = cases,
                                     method = "cloglog"),
                        families = c("ordinal_generalized_offset")))

# The design of every fit: parameter name, label, and its PPCells.
terms <- list("x" = c(predictor = "x", value = "1"), "z" = c(predictor = "z", value = "1"),
              "gb" = c(predictor = "g", value = "b"), "gc" = c(predictor = "g", value = "c"))

document <- function(fit, family) {
  slopes <- coef(fit)
  zeta <- fit$zeta
  used <- names(slopes)
  if (family == "ordinal") slopes <- -slopes
  model <- switch(family,
    ordinal = sprintf(
      '  <GeneralRegressionModel modelType="ordinalMultinomial" algorithmName="polr" functionName="classification" cumulativeLink="%s">',
      c(logistic = "logit", probit = "probit")[[fit$method]]),
    ordinal_generalized = paste0(
      '  <GeneralRegressionModel modelType="ordinalMultinomial" algorithmName="glm" functionName="classification">\n',
      '    <Extension name="link" value="cumulativeLogit"/>\n',
      '    <Extension name="distribution" value="multinomial"/>'),
    ordinal_generalized_offset = paste0(
      '  <GeneralRegressionModel modelType="ordinalMultinomial" algorithmName="glm" functionName="classification">\n',
      '    <Extension name="link" value="cumulativeCLogLog"/>\n',
      '    <Extension name="offsetVariable" value="o"/>\n',
      '    <Extension name="distribution" value="multinomial"/>'))
  parameters <- c("p0", paste0("p", seq_along(used)))
  labels <- c("threshold", sub("^g", "g=", used))
  covariates <- intersect(c("x", "z"), used)
  ppcells <- unlist(lapply(seq_along(used), function(i) {
    t <- terms[[gsub("[^a-z]", "", used[i])]]
    sprintf('      <PPCell value="%s" predictorName="%s" parameterName="%s"/>', t[["value"]],
            t[["predictor"]], parameters[i + 1])
  }))
  thresholds <- sprintf('      <PCell targetCategory="%s" parameterName="p0" beta="%s" df="1"/>',
                        levels[seq_along(zeta)], num(zeta))
  slopeCells <- sprintf('      <PCell parameterName="%s" beta="%s" df="1"/>', parameters[-1],
                        num(slopes))
  c('<?xml version="1.0" encoding="UTF-8"?>',
    '<PMML xmlns="http://www.dmg.org/PMML-4_3" version="4.3">',
    sprintf('  <Header description="MASS::polr, method %s"/>', fit$method),
    '  <DataDictionary numberOfFields="5">',
    '    <DataField name="y" optype="ordinal" dataType="string">',
    sprintf('      <Value value="%s"/>', levels),
    '    </DataField>',
    '    <DataField name="x" optype="continuous" dataType="double"/>',
    '    <DataField name="z" optype="continuous" dataType="double"/>',
    '    <DataField name="g" optype="categorical" dataType="string">',
    '      <Value value="a"/>', '      <Value value="b"/>', '      <Value value="c"/>',
    '    </DataField>',
    '    <DataField name="o" optype="continuous" dataType="double"/>',
    '  </DataDictionary>',
    model,
    '    <MiningSchema>',
    '      <MiningField name="y" usageType="target"/>',
    sprintf('      <MiningField name="%s"/>', c(covariates, "g")),
    if (family == "ordinal_generalized_offset") '      <MiningField name="o"/>',
    '    </MiningSchema>',
    '    <ParameterList>',
    sprintf('      <Parameter name="%s" label="%s"/>', parameters, labels),
    '    </ParameterList>',
    '    <FactorList>', '      <Predictor name="g"/>', '    </FactorList>',
    '    <CovariateList>', sprintf('      <Predictor name="%s"/>', covariates),
    '    </CovariateList>',
    '    <PPMatrix>', ppcells, '    </PPMatrix>',
    '    <ParamMatrix>', thresholds, slopeCells, '    </ParamMatrix>',
    '  </GeneralRegressionModel>',
    '</PMML>')
}

write.csv(cases[, c("x", "z", "g", "o")], "ordinal_model_fitted_input.csv", row.names = FALSE,
          quote = FALSE)
for (name in names(fits)) {
  fit <- fits[[name]]$model
  for (family in fits[[name]]$families) {
    file <- sprintf("ordinal_model_fitted_%s_%s.pmml", name, family)
    # The attribute form is the package's own document; the others read
    # the link and the offset from extensions, or the polr sign convention.
    if (family == "ordinal_generalized_attributes") quillon::write_pmml(fit, file)
    else writeLines(document(fit, family), file)
  }
  # The fitted probabilities (they include the offset); the predicted
  # category is the first most probable one.
  probs <- fitted(fit)
  expected <- data.frame(predicted = levels[apply(probs, 1, which.max)])
  for (category in levels)
    expected[[sprintf("probability(%s)", category)]] <- num(probs[, category])
  write.csv(expected, sprintf("ordinal_model_fitted_%s_expected.csv", name), row.names = FALSE,
            quote = FALSE)
}
