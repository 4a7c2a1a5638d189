# Multinomial scoring cost against the category count: fits nnet::multinom
# with K categories and 10 covariates on simulated data (not timed), writes
# it as a PMML GeneralRegressionModel with a CSV of cases for quillon, then
# times what a user would do in R: fread + predict(type = "probs") + fwrite.
#
# usage: Rscript bench/r_multinomial_categories.R K ROWS OUT_DIR
#        (needs r-cran-nnet and r-cran-data.table); then
#        quillon score OUT_DIR/model.pmml OUT_DIR/cases.csv -o /dev/null
suppressMessages({ library(nnet); library(data.table) })
args <- commandArgs(trailingOnly = TRUE)
stopifnot(length(args) == 3)
k <- as.integer(args[1]); rows <- as.integer(args[2]); out <- args[3]
dir.create(out, showWarnings = FALSE, recursive = TRUE)
set.seed(20261226)
covariates <- paste0("x", 1:10)
categories <- sprintf("c%03d", seq_len(k) - 1)
train <- as.data.frame(matrix(rnorm(max(20 * k, 2000) * 10), ncol = 10))
names(train) <- covariates
truth <- as.matrix(train) %*% matrix(rnorm(10 * k, sd = 0.5), 10, k)
train$y <- factor(categories[max.col(truth + matrix(rlogis(length(truth)), nrow(truth)))],
                  levels = categories)
fit <- multinom(y ~ ., data = train, maxit = 30, MaxNWts = 100000, trace = FALSE)

num <- function(x) sprintf("%.17g", x)
coefs <- coef(fit)
if (k == 2) coefs <- matrix(coefs, nrow = 1, dimnames = list(categories[2], names(coefs)))
parameters <- setNames(paste0("p", 0:10), c("(Intercept)", covariates))
pcells <- sprintf('      <PCell targetCategory="%s" parameterName="%s" beta="%s" df="1"/>',
                  rep(rownames(coefs), each = 11), rep(parameters[colnames(coefs)], nrow(coefs)),
                  num(t(coefs)))
pmml <- c(
  '<?xml version="1.0" encoding="UTF-8"?>',
  '<PMML xmlns="http://www.dmg.org/PMML-4_3" version="4.3">',
  sprintf('  <DataDictionary numberOfFields="%d">', 11),
  '    <DataField name="y" optype="categorical" dataType="string">',
  sprintf('      <Value value="%s"/>', categories),
  '    </DataField>',
  sprintf('    <DataField name="%s" optype="continuous" dataType="double"/>', covariates),
  '  </DataDictionary>',
  '  <GeneralRegressionModel modelType="multinomialLogistic" functionName="classification">',
  '    <MiningSchema>', '      <MiningField name="y" usageType="predicted"/>',
  sprintf('      <MiningField name="%s"/>', covariates), '    </MiningSchema>',
  '    <ParameterList>',
  sprintf('      <Parameter name="%s" label="%s"/>', parameters, names(parameters)),
  '    </ParameterList>',
  '    <CovariateList>', sprintf('      <Predictor name="%s"/>', covariates),
  '    </CovariateList>',
  '    <PPMatrix>',
  sprintf('      <PPCell value="1" predictorName="%s" parameterName="%s"/>', covariates,
          parameters[covariates]),
  '    </PPMatrix>',
  '    <ParamMatrix>', pcells, '    </ParamMatrix>',
  '  </GeneralRegressionModel>', '</PMML>')
writeLines(pmml, file.path(out, "model.pmml"))
cases <- as.data.frame(matrix(round(rnorm(rows * 10), 4), ncol = 10))
names(cases) <- covariates
fwrite(cases, file.path(out, "cases.csv"))

out_file <- tempfile(fileext = ".csv")
start <- proc.time()[["elapsed"]]
input <- fread(file.path(out, "cases.csv"))
probs <- predict(fit, newdata = input, type = "probs")
predicted <- categories[max.col(probs, ties.method = "first")]
fwrite(data.table(predicted = predicted, probs), out_file)
seconds <- proc.time()[["elapsed"]] - start
unlink(out_file)
cat(sprintf("R %d categories: fread + predict(probs) + fwrite: %.3f s, %.1f us/row\n",
            k, seconds, 1e6 * seconds / rows))
