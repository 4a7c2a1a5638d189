/*
 * Turns a DOM expression element into a tree of DerivedExpression objects. Both public entry
 * points fill a Context, saying whose expression is read and how deep, and pass it to read, which
 * picks the reader for the element; readApply calls read again for each argument, one level
 * deeper. The readers resolve field names through input and convert literal values through
 * valueOf, and both depend on that Context. Reading changes no member of the reader; besides the
 * returned tree it writes only the callees of the function whose body is read. Bad input leaves as
 * an exception.
 */
#include "core_interface/xml/ExpressionReader.h"

#include "core_interface/transformations/ApplyExpression.h"
#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/functions/BuiltinFunction.h"
#include "core_interface/transformations/ConstantExpression.h"
#include "core_interface/transformations/DiscretizeExpression.h"
#include "core_interface/xml/DomLocation.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/transformations/FieldRefExpression.h"
#include "core_interface/transformations/MapValuesExpression.h"
#include "core_interface/transformations/NormContinuousExpression.h"
#include "core_interface/transformations/NormDiscreteExpression.h"
#include "core_interface/xml/PMMLFieldDeclaration.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/transformations/ParameterExpression.h"
#include "core_interface/errors/ReadingError.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

using xercesc::DOMElement;
using BT = BaseTranslator;
using Tags = PMMLModelTags;
using Errors = ScoreContext::ErrorFormater;

// Where an expression is read: a DerivedField (field) or a DefineFunction
// (function); nested once it is inside another expression.
struct ExpressionReader::Context {
    // Exactly one of field and function is set by the two entry points. Owner and Name rely on it:
    // with a null field they dereference function without a test.
    const TransformVar* field = nullptr;
    UserFunction* function = nullptr;
    int depth = 0;

    // "derived field 'd'" or "function 'f'", for messages.
    std::string Owner() const {
        return field != nullptr ? "derived field '" + field->GetName() + "'"
                                : "function '" + function->GetName() + "'";
    }
    // Works on a copy, so the caller's depth stays as it was and all arguments of one Apply are
    // read at the same depth.
    Context Nested() const {
        Context inner = *this;
        ++inner.depth;
        return inner;
    }
    const std::string& Name() const {
        return field != nullptr ? field->GetName() : function->GetName();
    }
    // Tells valueOf whether the field's own type applies. It is false for arguments inside an
    // Apply and throughout a function body, where no field is set.
    bool IsTopLevel() const { return depth == 0 && field != nullptr; }
};

namespace {

// A value of the given kind from text, owned by the caller; null when the
// text does not convert.
ScoreValue* makeValue(const PMMLFieldDeclaration::FieldKind& kind, const std::string& text) {
    // The nameless prototype exists only to reach ScoreDictVar's conversion, so a text with a
    // declared dataType is converted by the dictionary's code, not by a second set of rules here.
    const ScoreDictVar prototype("", kind.type, ScoreDictVar::ML_CONTINUOUS, kind.dateTimeType);
    return prototype.CreateValue(text);
}

// An absent attribute throws 260401, while one that is present but empty gives an empty string.
std::string attributeText(const DOMElement* element, const char* attribute) {
    return BT::ToString(BT::GetAttributeForced(element, attribute));
}

// The child elements of element with that local name, in order.
std::vector<const DOMElement*> childrenNamed(const DOMElement* element, const char* name) {
    std::vector<const DOMElement*> children;
    for (const DOMElement* child = BT::GetFirstChildElt(element); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        if (BT::IsEqual(DomLocation::LocalName(child), name))
            children.push_back(child);
    }
    return children;
}

// When several children have the name, the first in document order is taken and the others are
// ignored.
const DOMElement* childNamed(const DOMElement* element, const char* name) {
    const std::vector<const DOMElement*> children = childrenNamed(element, name);
    return children.empty() ? nullptr : children.front();
}

// Being noreturn, it lets callers use a pointer or value right after the test that refuses it,
// with no else branch.
[[noreturn]] void refuse(const DOMElement* element, const std::string& owner,
                         const std::string& reason) {
    ThrowReadingError(Errors::ERR_BAD_EXPRESSION,
                      {DomLocation::NameOf(element), owner, DomLocation::AtLine(element), reason});
}

// A null closure matches no row, because IsEqual is false for null, and so gives nullopt like an
// unknown text.
std::optional<ScoreDictVar::Closure> closureOf(const XMLCh* closure) {
    static constexpr std::array<std::pair<const char*, ScoreDictVar::Closure>, 4> closures{{
        {Tags::XML_VAL_CLOSURE_OPENOPEN, ScoreDictVar::OPEN_OPEN},
        {Tags::XML_VAL_CLOSURE_OPENCLOSED, ScoreDictVar::OPEN_CLOSED},
        {Tags::XML_VAL_CLOSURE_CLOSEDOPEN, ScoreDictVar::CLOSED_OPEN},
        {Tags::XML_VAL_CLOSURE_CLOSEDCLOSED, ScoreDictVar::CLOSED_CLOSED},
    }};
    for (const auto& [text, value] : closures) {
        if (BT::IsEqual(closure, text))
            return value;
    }
    return std::nullopt;
}

} // namespace

ExpressionReader::ExpressionReader(const ScoreDictionary* dataDictionary,
                                   const ScoreDictionary* derivedFields,
                                   const UserFunctions* functions)
    : dataDictionary_(dataDictionary), derivedFields_(derivedFields), functions_(functions) {}

std::unique_ptr<DerivedExpression> ExpressionReader::Read(const DOMElement* expression,
                                                          const TransformVar& field) const {
    // The depth stays 0, which marks this as the field's own expression: values without a dataType
    // then take the field's kind.
    Context context;
    context.field = &field;
    return read(expression, context);
}

// The function is not const because readApply adds to its callees while the body is read.
std::unique_ptr<DerivedExpression>
ExpressionReader::ReadFunctionBody(const DOMElement* expression, UserFunction& function) const {
    Context context;
    context.function = &function;
    // A body is always read as a nested expression: it has no field whose
    // dataType would type its constants.
    context.depth = 1;
    return read(expression, context);
}

std::unique_ptr<DerivedExpression> ExpressionReader::read(const DOMElement* expression,
                                                          const Context& context) const {
    using Reader = Expression (ExpressionReader::*)(Element, const Context&) const;
    struct Kind {
        const char* element;
        Reader read;
    };
    // One row per element name. The names differ, so the order of the rows does not decide which
    // reader is chosen.
    static constexpr std::array<Kind, 7> kinds{{
        {Tags::XML_ELE_FIELDREF, &ExpressionReader::readFieldRef},
        {Tags::XML_ELE_CONSTANT, &ExpressionReader::readConstant},
        {Tags::XML_ELE_NORMCONTINUOUS, &ExpressionReader::readNormContinuous},
        {Tags::XML_ELE_NORMDISCRETE, &ExpressionReader::readNormDiscrete},
        {Tags::XML_ELE_DISCRETIZE, &ExpressionReader::readDiscretize},
        {Tags::XML_ELE_MAPVALUES, &ExpressionReader::readMapValues},
        {Tags::XML_ELE_APPLY, &ExpressionReader::readApply},
    }};
    // Tested before the element is dispatched, so the recursion through readApply ends here
    // however deep the document goes. Depth 100 is still read and 101 is refused; a field's
    // expression starts at 0 and a function's body at 1, so a body has one level less to use.
    if (context.depth > kDeepestNesting)
        refuse(expression, context.Owner(),
               "expressions are nested more than " + std::to_string(kDeepestNesting) +
                   " levels deep");
    const XMLCh* tag = DomLocation::LocalName(expression);
    for (const Kind& kind : kinds) {
        if (BT::IsEqual(tag, kind.element))
            return (this->*kind.read)(expression, context);
    }
    ThrowReadingError(Errors::ERR_UNKNOWN_EXPRESSION,
                      {BT::ToString(tag) + DomLocation::AtLine(expression), context.Owner()});
}

namespace {

// A value from a document text for context: of kind when the element
// declares a dataType; of the field's kind for the DerivedField's own
// expression; else a number when the text spells one, a text otherwise.
// Throws 260403 naming `what` when the text does not convert.
template <typename ContextType>
std::unique_ptr<ScoreValue> valueOf(const std::string& text, const ContextType& context,
                                    const DOMElement* element, const std::string& what) {
    // The first rule that applies decides the type. With dataType on the element, that kind is
    // used; without it, the field converts the text of its own expression. In an argument or a
    // function body, "12" becomes the number 12 and "abc" a text. This last rule accepts whatever
    // it is given, so the null test below can only catch a failed conversion under the first two.
    std::unique_ptr<ScoreValue> value;
    if (const XMLCh* dataType = BT::GetAttribute(element, Tags::XML_ATT_DATAFIELD_DATATYPE)) {
        const auto kind = PMMLFieldDeclaration::FieldKindOf(BT::ToString(dataType));
        if (!kind)
            ThrowReadingError(Errors::ERR_UNKNOWN_DATATYPE, {BT::ToString(dataType), context.Name(),
                                                             DomLocation::AtLine(element)});
        value.reset(makeValue(*kind, text));
    } else if (context.IsTopLevel()) {
        value.reset(context.field->CreateValue(text));
    } else {
        double x = 0.0;
        if (NumericValue::Parse(text, x))
            value = std::make_unique<NumericValue>(x);
        else
            value = std::make_unique<StringValue>(text);
    }
    // Constant passes an empty `what`, since its value is its text and not an attribute: the
    // message then reads "Constant in derived field 'd'" instead of, say, "defaultValue of Apply
    // in derived field 'd'".
    if (value == nullptr)
        ThrowReadingError(Errors::ERR_NOT_A_NUMBER,
                          {text, (what.empty() ? "" : what + " of ") +
                                     DomLocation::NameOf(element) + " in " + context.Owner() +
                                     DomLocation::AtLine(element)});
    return value;
}

// An optional attribute read by valueOf; null when absent.
template <typename ContextType>
std::unique_ptr<ScoreValue> optionalValue(const DOMElement* element, const char* attribute,
                                          const ContextType& context) {
    // Only an absent attribute means no value. An empty one is still converted, and may be refused
    // by valueOf.
    const XMLCh* text = BT::GetAttribute(element, attribute);
    if (text == nullptr)
        return nullptr;
    return valueOf(BT::ToString(text), context, element, attribute);
}

template <typename ContextType>
double numberOf(const DOMElement* element, const char* attribute, const ContextType& context) {
    return BT::VerifyDouble(attributeText(element, attribute),
                            std::string(attribute) + " of " + DomLocation::NameOf(element) +
                                " in " + context.Owner() + DomLocation::AtLine(element));
}

template <typename ContextType>
std::optional<double> optionalNumber(const DOMElement* element, const char* attribute,
                                     const ContextType& context) {
    // Presence is tested first because numberOf throws for a missing attribute. A present one that
    // is not a number is still an error, not an absent value.
    if (BT::GetAttribute(element, attribute) == nullptr)
        return std::nullopt;
    return numberOf(element, attribute, context);
}

// The value of an attribute among the allowed texts, as its position;
// absent gives 0, anything else is refused with 260413.
std::size_t choiceOf(const DOMElement* element, const char* attribute,
                     std::initializer_list<const char*> allowed) {
    // The first allowed text doubles as the default, since absent and first both give 0. Callers
    // cast the position straight to an enum, so their lists must keep the order of its
    // enumerators: with three texts, the third gives 2.
    const XMLCh* text = BT::GetAttribute(element, attribute);
    if (text == nullptr)
        return 0;
    std::size_t position = 0;
    for (const char* choice : allowed) {
        if (BT::IsEqual(text, choice))
            return position;
        ++position;
    }
    ThrowReadingError(Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE,
                      {BT::ToString(text), attribute,
                       DomLocation::NameOf(element) + DomLocation::AtLine(element)});
}

} // namespace

std::unique_ptr<DerivedExpression> ExpressionReader::input(const DOMElement* element,
                                                           const char* attribute,
                                                           const Context& context,
                                                           ScoreValue* mapMissingTo) const {
    // Takes ownership of mapMissingTo at once, so that the throws below for a missing attribute or
    // an unknown name free it. It is released only to the expression being returned.
    std::unique_ptr<ScoreValue> owned(mapMissingTo);
    const std::string name = attributeText(element, attribute);
    // Inside a function body a name can only mean a parameter. The dictionaries are not searched,
    // so a body that names a data field is refused as an unknown reference.
    if (context.function != nullptr) {
        const int parameter = context.function->FindParameter(name);
        if (parameter < 0)
            ThrowReadingError(Errors::ERR_UNKNOWN_FIELD_REFERENCE,
                              {name, context.Owner(), DomLocation::AtLine(element)});
        return std::make_unique<ParameterExpression>(context.function->ParameterSlot(parameter),
                                                     owned.release());
    }
    // A derived field is looked up only when the data dictionary has no such name, so a data field
    // hides a derived one with the same name. Either dictionary may be null and is then skipped.
    const ScoreDictVar* source =
        dataDictionary_ != nullptr ? dataDictionary_->GetVar(name) : nullptr;
    if (source == nullptr && derivedFields_ != nullptr)
        source = derivedFields_->GetVar(name);
    if (source == nullptr)
        ThrowReadingError(Errors::ERR_UNKNOWN_FIELD_REFERENCE,
                          {name, context.Owner(), DomLocation::AtLine(element)});
    return std::make_unique<FieldRefExpression>(source, owned.release());
}

// FieldRef/@field, FieldRef/@mapMissingTo
std::unique_ptr<DerivedExpression> ExpressionReader::readFieldRef(const DOMElement* element,
                                                                  const Context& context) const {
    // The replacement is typed by the context: for a FieldRef directly in a DerivedField it gets
    // that field's kind, while as an argument of Apply "0" becomes a number.
    std::unique_ptr<ScoreValue> mapMissingTo =
        optionalValue(element, Tags::XML_ATT_MAPMISSINGTO, context);
    return input(element, Tags::XML_ATT_FIELDREF_FIELD, context, mapMissingTo.release());
}

// Constant text, Constant/@dataType, Constant/@missing
std::unique_ptr<DerivedExpression> ExpressionReader::readConstant(const DOMElement* element,
                                                                  const Context& context) const {
    // A constant marked missing holds a null value. Its text and dataType are not looked at, so
    // they cannot cause an error here.
    if (BT::IsEqual(BT::GetAttribute(element, Tags::XML_ATT_CONSTANT_MISSING), "true"))
        return std::make_unique<ConstantExpression>(nullptr);
    std::unique_ptr<ScoreValue> value = valueOf(DomLocation::TextOf(element), context, element, "");
    return std::make_unique<ConstantExpression>(value.release());
}

// NormContinuous/@field, @mapMissingTo, @outliers and its LinearNorm
// children (@orig, @norm).
std::unique_ptr<DerivedExpression>
ExpressionReader::readNormContinuous(const DOMElement* element, const Context& context) const {
    using Outliers = NormContinuousExpression::Outliers;
    // The position is cast to Outliers below, so the three texts must stay in the order of that
    // enum. Without the attribute the first one applies.
    const std::size_t outliers =
        choiceOf(element, Tags::XML_ATT_OUTLIERS,
                 {Tags::XML_VAL_OUTLIERS_ASIS, Tags::XML_VAL_OUTLIERS_ASMISSING,
                  Tags::XML_VAL_OUTLIERS_ASEXTREME});
    std::vector<NormContinuousExpression::Point> points;
    for (const DOMElement* norm : childrenNamed(element, Tags::XML_ELE_LINEARNORM)) {
        const double orig = numberOf(norm, Tags::XML_ATT_LINEARNORM_ORIG, context);
        const double value = numberOf(norm, Tags::XML_ATT_LINEARNORM_NORM, context);
        // This test must come before the comparison: every comparison with NaN is false, so a NaN
        // orig would pass the ascending test and leave the points unordered.
        if (!std::isfinite(orig) || !std::isfinite(value))
            refuse(norm, context.Owner(), "orig and norm must be finite numbers");
        // Equal orig values are refused too, so neighbouring points always span a width above
        // zero. With orig 0, 10, 10 the third LinearNorm is the one named in the error.
        if (!points.empty() && orig <= points.back().orig)
            refuse(norm, context.Owner(), "the orig values must ascend strictly");
        points.push_back({orig, value});
    }
    if (points.size() < 2)
        refuse(element, context.Owner(), "it needs two LinearNorm elements or more");
    // The input is built without a replacement value. Here mapMissingTo is a number held by the
    // normalization itself, not by the field reference beneath it, as in readNormDiscrete.
    return std::make_unique<NormContinuousExpression>(
        input(element, Tags::XML_ATT_FIELDREF_FIELD, context), std::move(points),
        static_cast<Outliers>(outliers),
        optionalNumber(element, Tags::XML_ATT_MAPMISSINGTO, context));
}

// NormDiscrete/@field, @value, @mapMissingTo
std::unique_ptr<DerivedExpression>
ExpressionReader::readNormDiscrete(const DOMElement* element, const Context& context) const {
    // The value attribute is required and is passed on as text, with no conversion by the field's
    // type at this point.
    return std::make_unique<NormDiscreteExpression>(
        input(element, Tags::XML_ATT_FIELDREF_FIELD, context),
        attributeText(element, Tags::XML_ATT_VALUE),
        optionalNumber(element, Tags::XML_ATT_MAPMISSINGTO, context));
}

// Discretize/@field, @mapMissingTo, @defaultValue, @dataType and its
// DiscretizeBin children (@binValue, Interval).
std::unique_ptr<DerivedExpression> ExpressionReader::readDiscretize(const DOMElement* element,
                                                                    const Context& context) const {
    // The bins keep their document order. Each needs an Interval with a closure; its margins are
    // optional.
    std::vector<DiscretizeExpression::Bin> bins;
    for (const DOMElement* bin : childrenNamed(element, Tags::XML_ELE_DISCRETIZEBIN)) {
        const DOMElement* interval = childNamed(bin, Tags::XML_ELE_INTERVAL);
        if (interval == nullptr)
            ThrowReadingError(
                Errors::ERR_MISSING_CHILD,
                {Tags::XML_ELE_INTERVAL,
                 DomLocation::NameOf(bin) + " in " + context.Owner() + DomLocation::AtLine(bin)});
        const XMLCh* closureText = BT::GetAttributeForced(interval, Tags::XML_ATT_INTERVAL_CLOSURE);
        const auto closure = closureOf(closureText);
        if (!closure)
            ThrowReadingError(Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE,
                              {BT::ToString(closureText), Tags::XML_ATT_INTERVAL_CLOSURE,
                               DomLocation::NameOf(interval) + DomLocation::AtLine(interval)});
        constexpr double infinity = std::numeric_limits<double>::infinity();
        // An absent margin leaves that side unbounded: with only a rightMargin of 10 the interval
        // runs from minus infinity to 10. With neither margin it spans the whole line.
        const double left = optionalNumber(interval, Tags::XML_ATT_INTERVAL_LEFTMARGIN, context)
                                .value_or(-infinity);
        const double right = optionalNumber(interval, Tags::XML_ATT_INTERVAL_RIGHTMARGIN, context)
                                 .value_or(infinity);
        // The bin's value has Discretize's dataType.
        std::unique_ptr<ScoreValue> value = valueOf(attributeText(bin, Tags::XML_ATT_BINVALUE),
                                                    context, element, Tags::XML_ATT_BINVALUE);
        bins.push_back({{*closure, left, right}, std::move(value)});
    }
    // These follow the same typing as the bin values, because they are read with the same element
    // and context, so all results of one Discretize agree in kind.
    std::unique_ptr<ScoreValue> mapMissingTo =
        optionalValue(element, Tags::XML_ATT_MAPMISSINGTO, context);
    std::unique_ptr<ScoreValue> defaultValue =
        optionalValue(element, Tags::XML_ATT_DEFAULTVALUE, context);
    return std::make_unique<DiscretizeExpression>(
        input(element, Tags::XML_ATT_FIELDREF_FIELD, context), std::move(bins),
        mapMissingTo.release(), defaultValue.release());
}

// MapValues/@outputColumn, @mapMissingTo, @defaultValue, @dataType, its
// FieldColumnPair children (@field, @column) and its InlineTable rows.
std::unique_ptr<DerivedExpression> ExpressionReader::readMapValues(const DOMElement* element,
                                                                   const Context& context) const {
    const std::string output = attributeText(element, Tags::XML_ATT_OUTPUTCOLUMN);
    // The two lists run in parallel: the input at position i is matched with the cell named by
    // columns[i], and each row's inputs below are filled in that same order.
    std::vector<Expression> inputs;
    std::vector<std::string> columns;
    for (const DOMElement* pair : childrenNamed(element, Tags::XML_ELE_FIELDCOLUMNPAIR)) {
        inputs.push_back(input(pair, Tags::XML_ATT_FIELDREF_FIELD, context.Nested()));
        columns.push_back(attributeText(pair, Tags::XML_ATT_COLUMN));
    }
    const DOMElement* table = childNamed(element, Tags::XML_ELE_INLINETABLE);
    if (table == nullptr)
        ThrowReadingError(Errors::ERR_MISSING_CHILD,
                          {Tags::XML_ELE_INLINETABLE, DomLocation::NameOf(element) + " in " +
                                                          context.Owner() +
                                                          DomLocation::AtLine(element)});
    std::vector<MapValuesExpression::Row> rows;
    for (const DOMElement* row : childrenNamed(table, Tags::XML_ELE_ROW)) {
        // A cell is a child of the row whose local name is the column's name. An empty cell gives
        // an empty text, while an absent one refuses the whole expression, whether it is an input
        // or the output.
        const auto cell = [&](const std::string& column) {
            const DOMElement* found = childNamed(row, column.c_str());
            if (found == nullptr)
                refuse(row, context.Owner(), "the row has no cell " + column);
            return DomLocation::TextOf(found);
        };
        MapValuesExpression::Row entry;
        // Input cells are handed over as their text; only the output goes through valueOf, typed
        // by the dataType of MapValues or by the context. With columns a and b and output c, a row
        // holding x, y and 5 gives the inputs "x", "y" and the output 5.
        for (const std::string& column : columns)
            entry.inputs.emplace_back(cell(column));
        entry.output = valueOf(cell(output), context, element, Tags::XML_ATT_OUTPUTCOLUMN);
        rows.push_back(std::move(entry));
    }
    std::unique_ptr<ScoreValue> mapMissingTo =
        optionalValue(element, Tags::XML_ATT_MAPMISSINGTO, context);
    std::unique_ptr<ScoreValue> defaultValue =
        optionalValue(element, Tags::XML_ATT_DEFAULTVALUE, context);
    return std::make_unique<MapValuesExpression>(std::move(inputs), std::move(rows),
                                                 mapMissingTo.release(), defaultValue.release());
}

namespace {

// replace and matches take a pattern second, formatNumber a format: a
// Constant one that can never work is refused now.
template <typename ContextType>
void checkConstantPattern(const std::string& function, const DOMElement* argument,
                          const ContextType& context) {
    const bool regex = function == "replace" || function == "matches";
    // Only a Constant has its pattern in the document. An argument of another kind produces it
    // during evaluation, so it passes here unchecked.
    if (!(regex || function == "formatNumber") ||
        !BT::IsEqual(DomLocation::LocalName(argument), Tags::XML_ELE_CONSTANT))
        return;
    const std::string pattern = DomLocation::TextOf(argument);
    if (regex && !BuiltinFunctions::IsPattern(pattern))
        refuse(argument, context.Owner(), "'" + pattern + "' is no regular expression");
    if (!regex && !BuiltinFunctions::IsNumberFormat(pattern))
        refuse(argument, context.Owner(),
               "'" + pattern + "' is no number format (one conversion such as %.2f)");
}

} // namespace

// Apply/@function, @mapMissingTo, @defaultValue, @invalidValueTreatment and
// its argument expressions.
std::unique_ptr<DerivedExpression> ExpressionReader::readApply(const DOMElement* element,
                                                               const Context& context) const {
    const std::string name = attributeText(element, Tags::XML_ATT_APPLY_FUNCTION);
    std::vector<const DOMElement*> argumentElements;
    for (const DOMElement* child = BT::GetFirstChildElt(element); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        // Extension elements are not arguments. Skipping them keeps them out of the count and away
        // from read, which would refuse them as unknown expressions.
        if (!BT::IsEqual(DomLocation::LocalName(child), Tags::XML_ELE_EXTENSION))
            argumentElements.push_back(child);
    }
    const int count = static_cast<int>(argumentElements.size());
    // This always throws, so the code after the count tests can rely on a fitting number of
    // arguments.
    const auto wrongCount = [&](const std::string& expected) {
        ThrowReadingError(
            Errors::ERR_ARGUMENT_COUNT,
            {name, context.Owner(), DomLocation::AtLine(element), std::to_string(count), expected});
    };
    // Built-in functions come first: a DefineFunction with the name of a built-in one is not even
    // looked up, so at most one of builtin and user is set.
    const BuiltinFunction* builtin = BuiltinFunction::Find(name);
    const UserFunction* user =
        builtin == nullptr && functions_ != nullptr ? FindUserFunction(*functions_, name) : nullptr;
    // "if" is recognized by its name alone and built by MakeIf. It takes a condition, a result and
    // optionally an else result, hence 2 or 3 arguments.
    const bool isIf = name == Tags::XML_VAL_FUNCTION_IF;
    if (isIf && (count < 2 || count > 3))
        wrongCount("2 or 3");
    // A negative maxArguments means no upper bound. The expected text for a minimum of 2 is "2 or
    // more" without a bound, "2 to 4" with a maximum of 4, and "2" when both are equal.
    if (builtin != nullptr && !builtin->Accepts(count))
        wrongCount(builtin->maxArguments < 0
                       ? std::to_string(builtin->minArguments) + " or more"
                       : std::to_string(builtin->minArguments) +
                             (builtin->maxArguments != builtin->minArguments
                                  ? " to " + std::to_string(builtin->maxArguments)
                                  : ""));
    if (user != nullptr && count != user->GetNumParameters())
        wrongCount(std::to_string(user->GetNumParameters()));
    if (!isIf && builtin == nullptr && user == nullptr)
        ThrowReadingError(Errors::ERR_UNKNOWN_FUNCTION,
                          {name, context.Owner(), DomLocation::AtLine(element)});
    // Runs once the count is known to fit, and needs two arguments because the pattern or format
    // is the second one, at index 1.
    if (count >= 2)
        checkConstantPattern(name, argumentElements[1], context);

    std::vector<Expression> arguments;
    // Arguments keep their document order. Nested makes their untyped constants numbers or texts,
    // whatever the kind of the derived field around them.
    for (const DOMElement* argument : argumentElements)
        arguments.push_back(read(argument, context.Nested()));
    ApplyExpression::Settings settings;
    // Absent means the first text, returnInvalid. As with the outliers, the list must follow the
    // order of the enum it is cast to.
    settings.invalidTreatment = static_cast<ApplyExpression::InvalidTreatment>(choiceOf(
        element, Tags::XML_ATT_INVALIDVALUETREATMENT,
        {Tags::XML_VAL_IVT_RETURNINVALID, Tags::XML_VAL_IVT_ASMISSING, Tags::XML_VAL_IVT_ASIS}));
    // Read with context, not its nested copy, because these stand for the result of the Apply.
    // Directly in a string field, a defaultValue of "0" is converted by that field, while an
    // untyped Constant 0 among the arguments is a number.
    std::unique_ptr<ScoreValue> mapMissingTo =
        optionalValue(element, Tags::XML_ATT_MAPMISSINGTO, context);
    std::unique_ptr<ScoreValue> defaultValue =
        optionalValue(element, Tags::XML_ATT_DEFAULTVALUE, context);
    // Settings takes plain pointers, so ownership is given up only after both conversions have
    // succeeded; a failure in the second still frees the first.
    settings.mapMissingTo = mapMissingTo.release();
    settings.defaultValue = defaultValue.release();
    if (isIf)
        return ApplyExpression::MakeIf(std::move(arguments), settings);
    if (user != nullptr) {
        // Only calls made from a function's body are recorded. For a DerivedField context.function
        // is null and there is no caller to add the callee to.
        if (context.function != nullptr)
            context.function->AddCallee(user);
        return std::make_unique<ApplyExpression>(user, std::move(arguments), settings);
    }
    // builtin cannot be null here: "if" and user functions have returned above, and an unknown
    // name has already thrown.
    return std::make_unique<ApplyExpression>(builtin, std::move(arguments), settings);
}
