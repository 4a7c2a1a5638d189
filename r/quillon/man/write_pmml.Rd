\name{write_pmml}
\alias{write_pmml}
\alias{write_pmml.lm}
\alias{write_pmml.glm}
\alias{write_pmml.mlm}
\alias{write_pmml.multinom}
\alias{write_pmml.polr}
\alias{write_pmml.coxph}
\alias{write_pmml.clogit}
\alias{write_pmml.default}
\title{Write a fitted regression model as a complete PMML document}
\description{
Writes a fit as a PMML \code{GeneralRegressionModel} document that carries
everything the \command{quillon} scorer needs to return what goes with a
prediction: the estimates (\code{ParamMatrix}), their covariance matrix
(\code{PCovMatrix}), the residual degrees of freedom (\code{modelDF}), the
levels of every factor in the data dictionary, the contrasts the fit used,
and the transformations of simple formula terms.
}
\usage{
write_pmml(fit, file, ...)
}
\arguments{
  \item{fit}{a fit of class \code{lm}, \code{glm}, \code{multinom}
    (\pkg{nnet}), \code{polr} (\pkg{MASS}), \code{coxph} or \code{clogit}
    (\pkg{survival}).}
  \item{file}{the name of the document to write (UTF-8).}
  \item{...}{not used.}
}
\details{
What each kind of fit becomes, and what \command{quillon score} returns for
it:
\describe{
  \item{\code{lm}}{a general linear model: the mean, its standard error and
    the 95\% confidence interval, as \code{predict(fit, newdata, se.fit = TRUE,
    interval = "confidence")}. The interval uses quillon's t quantile, which
    is within \eqn{10^{-8}}{1e-8} (relative) of \code{qt()} from 20 degrees of
    freedom on.}
  \item{\code{glm}}{a generalized linear model of the gaussian, binomial,
    quasibinomial, poisson, quasipoisson, Gamma, inverse.gaussian or
    \code{MASS::negative.binomial} family, with the identity, log, logit,
    probit, cloglog, inverse, sqrt, 1/mu^2 or \code{power()} link. A numeric
    response is scored as a regression: the mean (\code{type = "response"}),
    the standard error of the linear predictor (\code{type = "link"}) and the
    interval \code{linkinv(eta -/+ qnorm(0.975) * se)}. A factor or logical
    response gives the probability of each of its two levels. Offsets
    (\code{offset()} terms and the \code{offset} argument) are part of the
    document. Binomial counts must be written
    \code{cbind(successes, trials - successes)}, with \code{trials} a variable
    of the data: quillon then returns the expected count.}
  \item{\code{multinom}}{a multinomial logistic regression: the probability of
    every level, as \code{predict(type = "probs")}, and the most probable one.}
  \item{\code{polr}}{the ordinal generalized linear model of every method
    (logistic, probit, cloglog, loglog, cauchit): the probability of every
    level. An \code{offset()} term is part of the document (note that
    \code{predict()} of a polr fit leaves the offset out for new data, while
    \code{fitted()} has it).}
  \item{\code{coxph}}{a Cox regression: the cumulative hazard at the case's own
    time and the survival \code{exp(-H)}, as \code{predict(type = "expected")}
    and \code{predict(type = "survival")} give them for new data. The baseline
    is \code{basehaz(fit, centered = TRUE)}, one table per stratum of one
    \code{strata()} term, and the coefficient means are the reference point.
    Times after a stratum's last follow-up time are not scored. Ties: the
    tables hold the baseline hazard of the fit's own method. With Efron's
    method (R's default) that is the step function of the Efron estimate,
    which at each tied event time counts the tied events with the weights of
    Efron's approximation; it is what \code{survfit()} and \code{predict()}
    with \code{newdata} use. \code{predict(fit, type = "expected")} without
    \code{newdata}, on the training cases themselves, is a martingale
    quantity instead and, for a case that ends at a tied event time, is
    smaller than the step function there; Breslow's method has no such
    difference.}
  \item{\code{clogit}}{a conditional logistic regression: quillon returns
    \code{plogis(predict(fit, type = "lp", reference = "zero"))}, the
    conditional probability that the case is the one of a matched pair whose
    other member has a linear predictor of 0.}
}

Terms: numeric variables, factors, \code{factor(x)}, logicals, their
interactions, whole powers \code{I(x^k)}, and arithmetic with \code{log},
\code{log10}, \code{exp}, \code{sqrt} and \code{abs} of numeric variables
(\code{log(x)}, \code{I(1 / x)}) are written; such transformations become
derived fields of the document. Contrasts are written as the fit used them:
treatment contrasts as indicators, others (sum, Helmert, polynomial for
ordered factors, your own matrices) as derived fields that map each level to
its code. Other terms (\code{poly()}, \code{ns()}, \code{cut()}, \ldots) are
refused with an error that names the term; other fits with an error that
names their class. Coefficients that a rank-deficient fit leaves \code{NA}
are left out, so they score as 0, as \code{predict()} takes them. The
levels of a factor are those the fit kept: a case with a level that the fit
did not use is not scored (its row has a non-zero status).
}
\value{\code{file}, invisibly.}
\seealso{\code{\link{score}} to run quillon on a data frame.}
\examples{
file <- tempfile(fileext = ".pmml")

# lm: factors, an interaction, a square and a log
write_pmml(lm(mpg ~ factor(cyl) * wt + I(hp^2) + log(disp), data = mtcars), file)

# glm: a Poisson model with an offset, and binomial counts with their trials
write_pmml(glm(Claims ~ District + Group + offset(log(Holders)), family = poisson,
               data = MASS::Insurance), file)
write_pmml(glm(cbind(Menarche, Total - Menarche) ~ Age, family = binomial,
               data = MASS::menarche), file)

# nnet::multinom
write_pmml(nnet::multinom(Species ~ Sepal.Length + Petal.Width, data = iris,
                          trace = FALSE), file)

# MASS::polr
write_pmml(MASS::polr(Sat ~ Infl + Type + Cont, weights = Freq, data = MASS::housing,
                      method = "probit", Hess = TRUE), file)

# survival::coxph, stratified
library(survival)
write_pmml(coxph(Surv(time, status) ~ age + factor(ph.ecog) + strata(sex), data = lung),
           file)

# survival::clogit
write_pmml(clogit(case ~ spontaneous + induced + strata(stratum), data = infert), file)

# refused: the error names the term
try(write_pmml(lm(mpg ~ poly(wt, 2), data = mtcars), file))
}
\keyword{models}
