# write_pmml(): the generic, and the refusal of every fit it cannot write.

write_pmml <- function(fit, file, ...) {
  if (!is.character(file) || length(file) != 1L || is.na(file) || !nzchar(file))
    quillon_stop("'file' must be one file name")
  UseMethod("write_pmml")
}

write_pmml.default <- function(fit, file, ...) {
  refuse_class(fit, "this kind of fit")
}

refuse_class <- function(fit, what) {
  quillon_stop("cannot write a fit of class '", paste(class(fit), collapse = "', '"), "' (",
               what, "); write_pmml() writes lm, glm, nnet::multinom, MASS::polr, ",
               "survival::coxph and survival::clogit fits")
}
