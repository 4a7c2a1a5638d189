/*
 * Checks the table of message templates and the filling of their placeholders. GetTemplate returns
 * null for an unknown code, while Format still builds a readable message for one.
 */
#include "core_interface/errors/ErrorFormater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ScoreContext::gErrorFormater;

// A code that is thrown without a template would show the user a bare number, so a new code
// belongs in this list as well as in the table.
TEST(ErrorFormaterTest, EveryReaderAndCoreCodeHasATemplate) {
    const long codes[] = {260115, 260117, 260118, 260120, 260121, 260124, 260125, 260126, 260127,
                          260133, 260153, 260155, 260161, 260162, 260178, 260179, 260180, 260181,
                          260184, 260188, 260191, 260192, 260202, 260204, 260214, 260223, 260225,
                          260227, 260246, 260249, 260251, 260258, 260281, 260283, 260292, 260302,
                          260304, 260401, 260402, 260403, 260404, 260405, 260406, 260407, 260408,
                          260409, 260410, 260411, 260412, 260413};
    for (long code : codes) {
        const char* text = gErrorFormater.GetTemplate(code);
        ASSERT_NE(text, nullptr) << code;
        EXPECT_NE(std::string(text), "") << code;
    }
    // A code without a template lying between known ones must give null, not a neighbour's text.
    EXPECT_EQ(gErrorFormater.GetTemplate(260116), nullptr);
}

// Parameters are matched to placeholders by number, not by where they stand in the text. In the
// row with "%2" and "f", the inserted "%2" must stay: replacing one placeholder after another over
// the whole text would turn it into "f". Codes 123 and 124 have no template, so the code and its
// parameters are listed instead.
TEST(ErrorFormaterTest, PlacesParametersInOrder) {
    const struct {
        long code;
        std::vector<std::string> parameters;
        const char* message;
    } rows[] = {
        {260125,
         {"age", "DataDictionary", "TransformationDictionary"},
         "Field 'age' is in neither the DataDictionary nor the TransformationDictionary."},
        {260153,
         {"logLinear", "modelType", "GeneralRegressionModel"},
         "Unexpected 'logLinear' for modelType in GeneralRegressionModel."},
        {260249,
         {"3", "nbRows", "4", "colour"},
         "Contrast matrix nbRows = 3 differs from the 4 categories of factor 'colour'."},
        {260304, {}, "The model could not be set up from the document."},
        {260401, {"beta", "PCell"}, "Attribute 'beta' of element PCell is missing."},
        // A parameter the template does not use is dropped; a missing one
        // stays visible.
        {260283, {"ParameterList", "extra"}, "ParameterList has no parameters."},
        {260127, {"x"}, "Value 'x' is not a valid category of '%2'."},
        // Parameters are inserted as they are, also when they hold a %.
        {260127, {"%2", "f"}, "Value '%2' is not a valid category of 'f'."},
        {123, {"a", "b"}, "Error 123: a, b"},
        {124, {}, "Error 124"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(gErrorFormater.Format(row.code, row.parameters), row.message) << row.code;
}

} // namespace
