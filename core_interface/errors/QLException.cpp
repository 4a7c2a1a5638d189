/*
 * Formats the message right away, so what() only returns stored text.
 */
#include "core_interface/errors/QLException.h"

void QLException::PutErrorMessage(long code, std::vector<std::string> parameters) {
    code_ = code;
    parameters_ = std::move(parameters);
    message_ = formater_->Format(code_, parameters_);
}
