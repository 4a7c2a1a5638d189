\name{score}
\alias{score}
\title{Score a data frame with the quillon tool}
\description{
Runs \command{quillon score} on the rows of a data frame, with a fit (written
by \code{\link{write_pmml}} to a temporary document) or an existing document,
and returns quillon's output as a data frame.
}
\usage{
score(fit_or_file, newdata, args = character(0), quillon = quillon_binary())
}
\arguments{
  \item{fit_or_file}{a fit that \code{write_pmml} writes, or the file name of
    a model document.}
  \item{newdata}{a data frame whose columns are matched to the document's
    fields by name: numbers, factors, logicals or text. \code{NA} is an absent
    value.}
  \item{args}{further arguments of \command{quillon score}, such as
    \code{c("--missing-policy", "missing")} or \code{"--with-input"}.}
  \item{quillon}{the path of the tool: \env{QUILLON_BIN} when it is set, else
    \command{quillon} on the \env{PATH}.}
}
\value{
A data frame with one row per row of \code{newdata}, in order, with the
columns quillon writes: \code{predicted}, \code{stddev}, \code{ci_lower},
\code{ci_upper} for continuous results; \code{predicted} (the category, as
text), \code{probability(<level>)} per level and \code{confidence} for
categorical ones; \code{predicted} (the survival) and \code{cumhazard} for Cox
models; and \code{status}, 0 for a scored case, else quillon's status code
(for example 90029 when a value the model needs is missing). Cells that
quillon leaves empty are \code{NA}.
}
\details{
The cases go to quillon through a temporary CSV file in which numbers have
17 significant digits, so quillon reads every number as R holds it. Each
argument reaches the tool quoted, so file names and \code{args} never change
the command that runs. When quillon refuses the document or the input, the
error carries its message. When some cases are not scored (a value the model
needs is absent or invalid), their rows are \code{NA} with their status, and
a warning carries quillon's summary of the fields at fault.
}
\seealso{\code{\link{write_pmml}}}
\examples{
if (nzchar(Sys.getenv("QUILLON_BIN")) || nzchar(Sys.which("quillon"))) {
  fit <- lm(mpg ~ wt + factor(cyl), data = mtcars)
  head(score(fit, mtcars))
}
}
\keyword{models}
