#pragma once
// Builds the expression of a DerivedField or of a DefineFunction: one
// reader per PMML expression element (FieldRef, Constant, NormContinuous,
// NormDiscrete, Discretize, MapValues, Apply), chosen from a table by the
// element's local name. An expression of any other kind is refused with
// QLException 260412 naming it; a new kind is one more row and one more
// DerivedExpression class. Whatever the expression would fail on for
// every case (an unknown field or function, a wrong number of arguments,
// LinearNorm points out of order, a pattern that does not compile) is
// refused here, naming the element and the field or function it is in.
//
// Nesting is limited (kDeepestNesting), so that evaluating an expression
// cannot exhaust the stack.

#include "core_interface/transformations/DerivedExpression.h"
#include "core_interface/dictionary/ScoreDictionary.h"
#include "core_interface/transformations/TransformVar.h"
#include "core_interface/functions/UserFunction.h"

#include <xercesc/dom/DOMElement.hpp>

#include <memory>
#include <string>

class ExpressionReader {
public:
    static constexpr int kDeepestNesting = 100;

    // Names are resolved in the data dictionary first, then among the
    // derived fields; functions, when given, are the DefineFunctions that
    // Apply may call. All must outlive the expressions read.
    ExpressionReader(const ScoreDictionary* dataDictionary, const ScoreDictionary* derivedFields,
                     const UserFunctions* functions = nullptr);

    // The expression element of field's DerivedField.
    std::unique_ptr<DerivedExpression> Read(const xercesc::DOMElement* expression,
                                            const TransformVar& field) const;
    // The expression of function's DefineFunction, whose FieldRefs name its
    // ParameterFields; records the functions it applies as its callees.
    std::unique_ptr<DerivedExpression> ReadFunctionBody(const xercesc::DOMElement* expression,
                                                        UserFunction& function) const;

private:
    struct Context;
    using Element = const xercesc::DOMElement*;
    using Expression = std::unique_ptr<DerivedExpression>;

    Expression read(Element element, const Context& context) const;
    Expression readFieldRef(Element element, const Context& context) const;
    Expression readConstant(Element element, const Context& context) const;
    Expression readNormContinuous(Element element, const Context& context) const;
    Expression readNormDiscrete(Element element, const Context& context) const;
    Expression readDiscretize(Element element, const Context& context) const;
    Expression readMapValues(Element element, const Context& context) const;
    Expression readApply(Element element, const Context& context) const;

    // The expression reading a field named by an attribute of element.
    Expression input(Element element, const char* attribute, const Context& context,
                     ScoreValue* mapMissingTo = nullptr) const;

    const ScoreDictionary* dataDictionary_;
    const ScoreDictionary* derivedFields_;
    const UserFunctions* functions_;
};
