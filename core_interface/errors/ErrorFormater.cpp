/*
 * Turns an error code and its parameters into message text. Format asks GetTemplate for the code's
 * template, which a binary search finds in a constant table sorted by code; substitute then puts
 * the parameters in the places marked %1, %2 and so on. A code without a template still gives a
 * message made of its number and parameters, so the details are not lost. The order of the
 * parameters is a contract between the table and the callers.
 */
#include "core_interface/errors/ErrorFormater.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace ScoreContext {

// GetTemplate and Format read only the constant table and their arguments, so one shared object is
// enough.
const ErrorFormater gErrorFormater;

namespace {

// The N in %N is the parameter's place in the caller's list, not in the sentence, so a template
// may use parameters out of order or more than once. With parameters a, b, c and d, code 260179
// gives "Offset variable 'c' has b 'a'; it must be d." When rewording a template, keep each number
// with its meaning.
struct MessageTemplate {
    long code;
    const char* text;
};

// Sorted by code. Parameters are given in the order the readers pass them.
constexpr MessageTemplate kTemplates[] = {
    {260115, "Required %1 is missing in %2."},
    {260117, "Attribute %1 of %2 is required when outliers are treated as extreme values."},
    {260118, "Attribute %1 of %2 is required when outliers are treated as extreme values."},
    {260120, "The Cox regression model has no %1 in %2."},
    {260121,
     "The Cox regression model has no baseline cumulative hazard table: no BaseCumHazardTables "
     "and no %2 named %1 in %3."},
    {260124, "Variable '%1' is not in the %2."},
    {260125, "Field '%1' is in neither the %2 nor the %3."},
    {260126, "Field '%1' cannot be used here: it has no categories, or it is listed twice."},
    {260127, "Value '%1' is not a valid category of '%2'."},
    {260133, "The mining schema has no target field."},
    {260153, "Unexpected '%1' for %2 in %3."},
    {260155, "Predictor '%1' of a PPCell is neither a factor nor a covariate."},
    {260161, "Variable '%1' must be an input field of the mining schema."},
    {260162, "The contrast matrix (%1) of factor '%2' was refused by the model."},
    {260178, "Unexpected element '%1' in %3; only %2 is allowed there."},
    {260179, "Offset variable '%3' has %2 '%1'; it must be %4."},
    {260180, "Covariate '%3' must have %2 %1."},
    {260181, "Target '%2' must have exactly two categories (%1 elements)."},
    {260184, "Target '%3' must have %2 %1."},
    {260188, "A PCovCell of a %3 model needs both %1 and %2."},
    {260191, "Attribute %1 is not allowed on a PCovCell of a %2 model."},
    {260192, "A %3 model must have no %1 parameter (recognised by its %2)."},
    {260202, "targetVariableName '%1' is not the target field of the mining schema (%2)."},
    {260204, "Field '%1' is a second target field."},
    {260214, "An Array of %3 has %2 = %1, but %6 has %5 = %4."},
    {260223, "The model refuses '%2' as %1."},
    {260225, "The model refuses the value '%1' of %2."},
    {260227, "%1 '%2' could not be given its role in the model."},
    {260246, "%2 = %1 differs from the %3 %4 elements of %5."},
    {260249, "Contrast matrix %2 = %1 differs from the %3 categories of factor '%4'."},
    {260251, "%1 reference points (%2, %3) are given for %4 parameters (%5 in %6)."},
    {260258, "%5 with %2 '%1' and %4 '%3' cannot be stored."},
    {260281, "The model is marked as not scorable (%1 of %2)."},
    {260283, "%1 has no parameters."},
    {260292, "Contrast matrix row %1 has no category of factor '%2'."},
    {260300, "A %1 model (algorithm '%2') needs the model class %3, which this version of "
             "the plug-in does not provide."},
    {260302, "%1 is allowed only in a binary logistic model, not in a %2 model."},
    {260304, "The model could not be set up from the document."},
    {260305, "Reference point of parameter '%1' (%2) names no parameter in %3."},
    {260306, "The Cox regression model has %1 hazard tables but %2 stratum values, %3 minimum "
             "and %4 maximum times."},
    {260310, "%1 for %2 is given twice: %3 and %4."},
    {260311, "An ordinal model needs exactly one threshold parameter (a Parameter without "
             "PPMatrix cells whose PCells name target categories); the document has %1: %2."},
    {260312, "A %1 model cannot score field '%2': %3."},
    {260320, "%1 would need %2 entries in memory for the %3 cells that the document gives; "
             "more than %4 are refused."},
    {ErrorFormater::ERR_MISSING_ATTRIBUTE, "Attribute '%1' of element %2 is missing."},
    {ErrorFormater::ERR_MISSING_CHILD, "Element %2 has no child element %1."},
    {ErrorFormater::ERR_NOT_A_NUMBER, "Text '%1' of %2 is not a number."},
    {ErrorFormater::ERR_NOT_AN_INTEGER, "Text '%1' of %2 is not an integer."},
    {ErrorFormater::ERR_FIELD_WITHOUT_NAME, "A %1 in %2 has no name."},
    {ErrorFormater::ERR_DUPLICATE_FIELD, "Field '%1' is declared twice in %2."},
    {ErrorFormater::ERR_UNKNOWN_OPTYPE, "Unknown optype '%1' of field '%2'%3."},
    {ErrorFormater::ERR_UNKNOWN_DATATYPE, "Unknown dataType '%1' of field '%2'%3."},
    {ErrorFormater::ERR_VALUE_WITHOUT_VALUE, "A %1 of field '%2' has no value attribute."},
    {ErrorFormater::ERR_ARRAY_LENGTH, "%2 holds %1 numbers where %3 are expected."},
    {ErrorFormater::ERR_UNKNOWN_FIELD_REFERENCE, "Field '%1' used by %2%3 is in no dictionary."},
    {ErrorFormater::ERR_UNKNOWN_EXPRESSION, "Element %1 of %2 is not supported."},
    {ErrorFormater::ERR_UNKNOWN_ATTRIBUTE_VALUE, "Unknown value '%1' of attribute %2 of %3."},
    {ErrorFormater::ERR_DERIVED_FIELD_CYCLE,
     "Derived field '%1' depends on itself through its field references."},
    {ErrorFormater::ERR_UNSUPPORTED_TARGET_SETTING,
     "Attribute %1 = '%2' of Target '%3'%4 is not supported: no model applies it to the "
     "prediction."},
    {ErrorFormater::ERR_UNKNOWN_FUNCTION,
     "Function '%1' applied by %2%3 is neither built in nor defined by a DefineFunction."},
    {ErrorFormater::ERR_ARGUMENT_COUNT,
     "Function '%1' applied by %2%3 is given %4 arguments; it takes %5."},
    {ErrorFormater::ERR_BAD_EXPRESSION, "%1 of %2%3 cannot be computed: %4."},
    {ErrorFormater::ERR_FUNCTION_CYCLE,
     "Function '%1' applies itself through the functions it applies."},
    // The regression-table plug-in (RegressionModel documents).
    {260601, "functionName '%1' of %2 is not scored; a RegressionModel is scored for regression "
             "or classification."},
    {260602, "normalizationMethod '%1' of %2 cannot be used for %3."},
    {260603, "%1 has %2 RegressionTable elements; %3 needs %4."},
    {260604, "targetCategory '%1' of %2 is not a category of target '%3'."},
    {260605, "%1 and %2 both have targetCategory '%3'."},
    {260606, "%1 '%2'%3 needs a %4 field, but '%2' is %5."},
    {260607, "Value '%1' of %2 is not a category of field '%3'."},
    {260608, "Field '%1' used by %2 is neither an active MiningField nor a derived field."},
    {260609, "%1 has no target field: name one with targetFieldName or a MiningField of "
             "usageType target."},
    {260610, "targetFieldName '%1' of %2 is not the target field '%3' of its MiningSchema."},
    {260611, "Target '%1' of %2 must be %3."},
    {260612, "%1 is the second table of a %2 classification, whose probability is 1 minus the "
             "first's: it must have intercept 0 and no predictors."},
    {260613, "invalidValueTreatment 'asValue' of %1 (field '%2') is not supported: scoring "
             "applies no invalidValueReplacement."},
};

// GetTemplate's binary search needs this order; an entry in the wrong place could make codes look
// unknown. The check also covers the ERR_ entries, whose numbers are set in the class: where they
// stand, they must lie between 260320 and 260601.
static_assert(std::is_sorted(std::begin(kTemplates), std::end(kTemplates),
                             [](const MessageTemplate& a, const MessageTemplate& b) {
                                 // Strict less-than lets equal neighbours pass, so a code entered
                                 // twice still compiles, and the search then finds the first of
                                 // the two.
                                 return a.code < b.code;
                             }),
              "message templates must be sorted by code");

// Replaces %N by parameter N; a %N beyond the parameters stays as written.
std::string substitute(const char* text, const std::vector<std::string>& parameters) {
    std::string message;
    // The scan walks the template and not the inserted text, so a parameter that itself contains
    // "%2" comes out as written.
    for (const char* p = text; *p != '\0';) {
        // Reading p[1] is within the string because *p is '%', so p[1] is at worst the terminator.
        // The cast is needed because isdigit is undefined for negative char values.
        if (*p == '%' && std::isdigit(static_cast<unsigned char>(p[1]))) {
            const char* digits = p + 1;
            std::size_t number = 0;
            // Takes the following digits too, so %12 means parameter 12 and not parameter 1
            // followed by a 2. The limit keeps a long run of digits from overflowing: %12345 stops
            // at 1234.
            while (std::isdigit(static_cast<unsigned char>(*digits)) && number < 1000)
                number = number * 10 + static_cast<std::size_t>(*digits++ - '0');
            // Parameters count from 1, so %0 stays as written. When the test fails p has not
            // moved, and the % and its digits are copied below one by one.
            if (number >= 1 && number <= parameters.size()) {
                message += parameters[number - 1];
                p = digits;
                continue;
            }
        }
        message += *p++;
    }
    return message;
}

} // namespace

// Null tells Format that the code has no template. The text returned is a string literal with its
// %N marks still in it; it lives as long as the program and is not to be freed.
const char* ErrorFormater::GetTemplate(long code) const {
    const auto found = std::lower_bound(
        std::begin(kTemplates), std::end(kTemplates), code,
        [](const MessageTemplate& entry, long wanted) { return entry.code < wanted; });
    // lower_bound gives the first entry whose code is not less than the wanted one, so both tests
    // are needed: 260116 lands on the entry of 260117 and fails the comparison, while 260614 lands
    // on the end, which must not be read.
    return found != std::end(kTemplates) && found->code == code ? found->text : nullptr;
}

// The number of parameters is not checked: surplus ones are left out, and for a lacking one the %N
// mark shows in the message.
std::string ErrorFormater::Format(long code, const std::vector<std::string>& parameters) const {
    if (const char* text = GetTemplate(code))
        return substitute(text, parameters);
    // Code 5 with parameters a and b gives "Error 5: a, b"; without parameters it gives "Error 5".
    std::string message = "Error " + std::to_string(code);
    for (std::size_t i = 0; i < parameters.size(); ++i)
        message += (i == 0 ? ": " : ", ") + parameters[i];
    return message;
}

} // namespace ScoreContext
