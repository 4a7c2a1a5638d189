#pragma once
// The exception of model reading: an error code, its parameters (names and
// values from the document, counts as decimal text) and the message that
// the formatter makes of them.
//
//     QLException error(ScoreContext::gErrorFormater);
//     error.PutErrorMessage(260125, name, "DataDictionary", "TransformationDictionary");
//     throw error;

#include "core_interface/errors/ErrorFormater.h"

#include <concepts>
#include <exception>
#include <string>
#include <vector>

class QLException : public std::exception {
public:
    explicit QLException(const ScoreContext::ErrorFormater& formater = ScoreContext::gErrorFormater)
        : formater_(&formater) {}

    // Sets the code and the parameters; strings are taken as they are,
    // integers as decimal text.
    template <typename... Parameters>
    void PutErrorMessage(long code, const Parameters&... parameters) {
        std::vector<std::string> texts;
        texts.reserve(sizeof...(parameters));
        (texts.push_back(toText(parameters)), ...);
        PutErrorMessage(code, std::move(texts));
    }
    void PutErrorMessage(long code, std::vector<std::string> parameters);

    long GetErrorCode() const { return code_; }
    const std::vector<std::string>& GetParameters() const { return parameters_; }
    const std::string& GetMessage() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    static std::string toText(const std::string& text) { return text; }
    static std::string toText(const char* text) { return text ? text : ""; }
    template <std::integral Integer> static std::string toText(Integer n) {
        return std::to_string(n);
    }

    const ScoreContext::ErrorFormater* formater_;
    long code_ = 0;
    std::vector<std::string> parameters_;
    std::string message_;
};
