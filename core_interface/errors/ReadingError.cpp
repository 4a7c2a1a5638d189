/*
 * Builds the exception with its message, then throws it, so control never returns.
 */
#include "core_interface/errors/ReadingError.h"

#include "core_interface/errors/QLException.h"

void ThrowReadingError(long code, std::vector<std::string> parameters) {
    QLException error(ScoreContext::gErrorFormater);
    error.PutErrorMessage(code, std::move(parameters));
    throw error;
}
