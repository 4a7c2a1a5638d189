#pragma once
// The message templates of every reading error, by code, and their
// formatting: %1, %2, ... stand for the parameters in order. A reference to
// a parameter that was not given stays as written.
//
// Codes 260115 to 260304 are the model readers' errors; among them the
// general regression plug-in's own 260300 (a model family it does not
// provide: model type, algorithm, model class). The core library's
// own errors use 260401 and up. Where the document's lines are known
// (LineTrackingDOMParser), the element named in a parameter is followed by
// " (line N)"; "line" is that text alone, or empty:
//   260401 a forced attribute is missing          (attribute, element)
//   260402 a forced child element is missing      (child, parent)
//   260403 a text is not a number                 (text, where)
//   260404 a text is not an integer               (text, where)
//   260405 a data dictionary field has no name    (element, parent)
//   260406 a field name is declared twice         (name, parent)
//   260407 a field has an unknown optype          (optype, name, line)
//   260408 a field has an unknown dataType        (dataType, name, line)
//   260409 a Value has no value attribute         (element, name)
//   260410 an array has another length            (count found, element, count expected)
//   260411 a field reference names no field       (field, what refers to it, line)
//   260412 an expression kind is unknown          (element, derived field or function)
//   260413 an attribute has an unknown value      (value, attribute, element)
//   260414 a derived field depends on itself      (derived field)
//   260415 a Target setting scoring cannot apply  (attribute, value, field, line)
//   260416 an Apply names an unknown function     (function, user, line)
//   260417 an Apply has a wrong argument count    (function, user, line, count, expected)
//   260418 an expression cannot be computed       (element, user, line, reason)
//   260419 a DefineFunction calls itself          (function)

#include <string>
#include <vector>

namespace ScoreContext {

class ErrorFormater {
public:
    enum CoreErrorCode : long {
        ERR_MISSING_ATTRIBUTE = 260401,
        ERR_MISSING_CHILD = 260402,
        ERR_NOT_A_NUMBER = 260403,
        ERR_NOT_AN_INTEGER = 260404,
        ERR_FIELD_WITHOUT_NAME = 260405,
        ERR_DUPLICATE_FIELD = 260406,
        ERR_UNKNOWN_OPTYPE = 260407,
        ERR_UNKNOWN_DATATYPE = 260408,
        ERR_VALUE_WITHOUT_VALUE = 260409,
        ERR_ARRAY_LENGTH = 260410,
        ERR_UNKNOWN_FIELD_REFERENCE = 260411,
        ERR_UNKNOWN_EXPRESSION = 260412,
        ERR_UNKNOWN_ATTRIBUTE_VALUE = 260413,
        ERR_DERIVED_FIELD_CYCLE = 260414,
        ERR_UNSUPPORTED_TARGET_SETTING = 260415,
        ERR_UNKNOWN_FUNCTION = 260416,
        ERR_ARGUMENT_COUNT = 260417,
        ERR_BAD_EXPRESSION = 260418,
        ERR_FUNCTION_CYCLE = 260419
    };

    // The template of a code, or null for a code without one.
    const char* GetTemplate(long code) const;
    // The message of a code with its parameters. A code without template
    // gives "Error <code>" followed by the parameters.
    std::string Format(long code, const std::vector<std::string>& parameters) const;
};

// The formatter every QLException of the core library and the plug-ins uses.
extern const ErrorFormater gErrorFormater;

} // namespace ScoreContext
