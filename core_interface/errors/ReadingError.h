#pragma once
// Throws the QLException of a reading error: the code and its parameters,
// formatted by the core library's gErrorFormater.

#include <string>
#include <vector>

[[noreturn]] void ThrowReadingError(long code, std::vector<std::string> parameters);
