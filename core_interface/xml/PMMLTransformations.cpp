// PMMLTranslator::HandleTransformationDictionary and HandleTargets: the
// derived fields of a TransformationDictionary or LocalTransformations
// element, with the DefineFunctions of the document's
// TransformationDictionary that their Apply elements may call, and the
// Targets of a model.

#include "core_interface/xml/DomLocation.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/xml/ExpressionReader.h"
#include "core_interface/xml/PMMLFieldDeclaration.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/PMMLTranslator.h"
#include "core_interface/errors/ReadingError.h"
#include "core_interface/transformations/TransformVar.h"

#include "core_interface/functions/BuiltinFunction.h"
#include "core_interface/functions/UserFunction.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

using xercesc::DOMElement;
using BT = BaseTranslator;
using Tags = PMMLModelTags;
using Errors = ScoreContext::ErrorFormater;

namespace {

// Collects the matching children in document order. hasDerivedFields and readDerivedFields both go
// through here, so the test for whether there is anything to read and the reading itself agree on
// what counts as a derived field.
std::vector<const DOMElement*> derivedFieldElements(const DOMElement* element) {
    std::vector<const DOMElement*> fields;
    for (const DOMElement* child = BT::GetFirstChildElt(element); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        if (BT::IsEqual(DomLocation::LocalName(child), Tags::XML_ELE_DERIVEDFIELD))
            fields.push_back(child);
    }
    return fields;
}

// DerivedField/@name, @optype, @dataType and its Value children.
std::unique_ptr<TransformVar> declareDerivedField(const DOMElement* element,
                                                  const ScoreDictionary* dataDictionary,
                                                  const ScoreDictionary& derivedFields,
                                                  const std::string& container) {
    // The line text goes into the messages below, so that a refusal points at the element at
    // fault.
    const std::string at = DomLocation::AtLine(element);
    const std::string name = BT::ToString(BT::GetAttribute(element, Tags::XML_ATT_NAME));
    // The name is the key under which the field is stored and looked up, so an empty one is
    // refused before any lookup is made with it.
    if (name.empty())
        ThrowReadingError(Errors::ERR_FIELD_WITHOUT_NAME,
                          {Tags::XML_ELE_DERIVEDFIELD, container + at});
    // A derived field may not hide a data field: the readers look names up
    // in the data dictionary first.
    if (derivedFields.GetVar(name) != nullptr ||
        (dataDictionary != nullptr && dataDictionary->GetVar(name) != nullptr))
        ThrowReadingError(Errors::ERR_DUPLICATE_FIELD, {name, container + at});
    // Unlike the name, optype and dataType are read with the forced getter, which refuses an
    // absent attribute. What is left to test here is a text that is present but unknown, for which
    // the lookup returns an empty optional.
    const XMLCh* optype = BT::GetAttributeForced(element, Tags::XML_ATT_DATAFIELD_OPTYPE);
    const auto level = PMMLFieldDeclaration::MeasureLevelOf(optype);
    if (!level)
        ThrowReadingError(Errors::ERR_UNKNOWN_OPTYPE, {BT::ToString(optype), name, at});
    const std::string dataType =
        BT::ToString(BT::GetAttributeForced(element, Tags::XML_ATT_DATAFIELD_DATATYPE));
    const auto kind = PMMLFieldDeclaration::FieldKindOf(dataType);
    if (!kind)
        ThrowReadingError(Errors::ERR_UNKNOWN_DATATYPE, {dataType, name, at});
    // The field is complete except for its expression, which readDerivedFields sets in a second
    // pass. Until it is returned the unique_ptr owns it, so a throw from one of its Values frees
    // it.
    auto field = std::make_unique<TransformVar>(name, kind->type, *level, kind->dateTimeType);
    for (const DOMElement* child = BT::GetFirstChildElt(element); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        // ReadValue runs only for a Value child, because && stops at the first false operand.
        // Other children, the expression among them, are passed over here and left to
        // expressionOf.
        if (BT::IsEqual(DomLocation::LocalName(child), Tags::XML_ELE_VALUE) &&
            !PMMLFieldDeclaration::ReadValue(child, *field))
            ThrowReadingError(Errors::ERR_VALUE_WITHOUT_VALUE,
                              {Tags::XML_ELE_VALUE + DomLocation::AtLine(child), name});
    }
    return field;
}

// The one child of a DerivedField that is neither Extension nor Value.
const DOMElement* expressionOf(const DOMElement* element) {
    // Returns the first child that passes the test, so Extension and Value elements may stand
    // before the expression. Null means that the field has no expression, which readDerivedFields
    // refuses.
    for (const DOMElement* child = BT::GetFirstChildElt(element); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        const XMLCh* tag = DomLocation::LocalName(child);
        if (!BT::IsEqual(tag, Tags::XML_ELE_EXTENSION) && !BT::IsEqual(tag, Tags::XML_ELE_VALUE))
            return child;
    }
    return nullptr;
}

// The document's TransformationDictionary, which holds the DefineFunctions
// that both it and any LocalTransformations may apply; null when none.
const DOMElement* documentTransformations(const DOMElement* element) {
    // The search starts from the owner document and not from the element, so a
    // LocalTransformations deep inside a model leads to the same functions as the
    // TransformationDictionary itself. Only direct children of the root are looked at.
    const xercesc::DOMDocument* document = element->getOwnerDocument();
    const DOMElement* root = document != nullptr ? document->getDocumentElement() : nullptr;
    for (const DOMElement* child = BT::GetFirstChildElt(root); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        if (BT::IsEqual(DomLocation::LocalName(child), Tags::XML_ELE_TRANSFORMATION))
            return child;
    }
    return nullptr;
}

// The one child of a DefineFunction that is neither Extension nor
// ParameterField.
const DOMElement* functionBodyOf(const DOMElement* element) {
    // Works like expressionOf, but passes over ParameterField, which declareFunction has read
    // already. Null is turned into an error by readFunctions.
    for (const DOMElement* child = BT::GetFirstChildElt(element); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        const XMLCh* tag = DomLocation::LocalName(child);
        if (!BT::IsEqual(tag, Tags::XML_ELE_EXTENSION) &&
            !BT::IsEqual(tag, Tags::XML_ELE_PARAMETERFIELD))
            return child;
    }
    return nullptr;
}

// DefineFunction/@name and its ParameterField children (@name).
std::unique_ptr<UserFunction> declareFunction(const DOMElement* element,
                                              const UserFunctions& declared) {
    // Builds the function with its parameters but without a body; readFunctions sets the body once
    // all functions are declared. The declared argument holds just the functions that stand before
    // this one in the document, which is enough to find a repeated name: the later of the two is
    // refused.
    const std::string name = BT::ToString(BT::GetAttributeForced(element, Tags::XML_ATT_NAME));
    const auto refuse = [&](const std::string& reason) {
        ThrowReadingError(Errors::ERR_BAD_EXPRESSION,
                          {std::string(Tags::XML_ELE_DEFINEFUNCTION) + " '" + name + "'",
                           Tags::XML_ELE_TRANSFORMATION, DomLocation::AtLine(element), reason});
    };
    // A name has to lead to one function, so neither a built-in nor an earlier definition can be
    // redefined.
    if (BuiltinFunction::Find(name) != nullptr || name == Tags::XML_VAL_FUNCTION_IF)
        refuse("a built-in function has that name");
    if (FindUserFunction(declared, name) != nullptr)
        refuse("a function of that name is defined before it");
    // Parameters keep their document order. A repeated name is refused, since a reference in the
    // body could not tell the two apart.
    std::vector<std::string> parameters;
    for (const DOMElement* child = BT::GetFirstChildElt(element); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        if (!BT::IsEqual(DomLocation::LocalName(child), Tags::XML_ELE_PARAMETERFIELD))
            continue;
        std::string parameter = BT::ToString(BT::GetAttributeForced(child, Tags::XML_ATT_NAME));
        if (std::find(parameters.begin(), parameters.end(), parameter) != parameters.end())
            refuse("parameter '" + parameter + "' is declared twice");
        parameters.push_back(std::move(parameter));
    }
    return std::make_unique<UserFunction>(name, std::move(parameters));
}

// Refuses a function that applies itself, directly or through others,
// and chains of calls deeper than kDeepestCalls (each call nests the
// evaluation once more). Longest call chains by Kahn's algorithm, without
// recursion.
void checkCalls(const UserFunctions& functions) {
    constexpr std::size_t kDeepestCalls = 32;
    // Callees are given as pointers, while the counts and depths below are kept by index; this map
    // leads from one to the other. Its at() throws for a callee that is not in functions, so the
    // list has to be the one the bodies were read against.
    std::unordered_map<const UserFunction*, std::size_t> positionOf;
    for (std::size_t i = 0; i < functions.size(); ++i)
        positionOf.emplace(functions[i].get(), i);
    // callers[i] is the number of calls to function i that have not been followed yet. It is
    // raised and lowered over the same GetCallees lists, so it returns to zero exactly when all
    // callers of i have been processed.
    std::vector<std::size_t> callers(functions.size(), 0);
    for (const auto& function : functions) {
        for (const UserFunction* callee : function->GetCallees())
            ++callers[positionOf.at(callee)];
    }
    std::vector<std::size_t> ready;
    // depth[i] is the number of functions on the longest chain that ends at i, itself included. A
    // function that nothing calls therefore starts at, and keeps, 1.
    std::vector<std::size_t> depth(functions.size(), 1);
    for (std::size_t i = 0; i < functions.size(); ++i) {
        if (callers[i] == 0)
            ready.push_back(i);
    }
    // A function enters ready only after its last caller was processed, so its depth is final when
    // it is taken out. That is why the limit can be tested here, and why the order in which ready
    // is emptied does not matter. A chain of 32 functions passes; the 33rd has depth 33 and is
    // refused.
    while (!ready.empty()) {
        const std::size_t next = ready.back();
        ready.pop_back();
        if (depth[next] > kDeepestCalls)
            ThrowReadingError(Errors::ERR_BAD_EXPRESSION,
                              {std::string(Tags::XML_ELE_DEFINEFUNCTION) + " '" +
                                   functions[next]->GetName() + "'",
                               Tags::XML_ELE_TRANSFORMATION, "",
                               "functions apply one another more than " +
                                   std::to_string(kDeepestCalls) + " levels deep"});
        for (const UserFunction* callee : functions[next]->GetCallees()) {
            const std::size_t position = positionOf.at(callee);
            // The maximum keeps the longest chain when several lead here. If A applies B and C,
            // and B applies C, then A gives both depth 2, and B later raises C to 3. C becomes
            // ready only after B, when its count falls from 1 to 0.
            depth[position] = std::max(depth[position], depth[next] + 1);
            if (--callers[position] == 0)
                ready.push_back(position);
        }
    }
    // Functions on a cycle wait for one another and never become ready, so their counts stay above
    // zero. The same holds for a function called from a cycle. The first one left over, in
    // document order, is named in the error.
    for (std::size_t i = 0; i < functions.size(); ++i) {
        if (callers[i] != 0)
            ThrowReadingError(Errors::ERR_FUNCTION_CYCLE, {functions[i]->GetName()});
    }
}

// Every DefineFunction of the document's TransformationDictionary, read
// against the fields of nothing but their parameters.
UserFunctions readFunctions(const DOMElement* element) {
    // Works in three steps: declare all functions, read their bodies, then check the calls between
    // them. The check comes last because a call may lead to a function whose own body is read
    // later.
    UserFunctions functions;
    const DOMElement* transformations = documentTransformations(element);
    std::vector<const DOMElement*> elements;
    for (const DOMElement* child = BT::GetFirstChildElt(transformations); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        if (BT::IsEqual(DomLocation::LocalName(child), Tags::XML_ELE_DEFINEFUNCTION)) {
            // Both lists grow together, so functions[i] is always the function declared by
            // elements[i]. The loop over the bodies relies on this.
            elements.push_back(child);
            functions.push_back(declareFunction(child, functions));
        }
    }
    // All are declared first, so that a body may apply a function defined
    // after it.
    const ExpressionReader reader(nullptr, nullptr, &functions);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const DOMElement* body = functionBodyOf(elements[i]);
        if (body == nullptr)
            ThrowReadingError(Errors::ERR_MISSING_CHILD,
                              {"expression (FieldRef, Constant, Apply, ...)",
                               std::string(Tags::XML_ELE_DEFINEFUNCTION) + " '" +
                                   functions[i]->GetName() + "'" +
                                   DomLocation::AtLine(elements[i])});
        functions[i]->SetBody(reader.ReadFunctionBody(body, *functions[i]));
    }
    checkCalls(functions);
    return functions;
}

} // namespace

namespace {

// Declares the element's DerivedFields in derived, then reads their
// expressions. Every field of the element is declared before any
// expression is read, so that an expression may refer to a derived field
// defined after it; fields that derived held before (a TransformationDictionary's,
// for a LocalTransformations) are visible too, fields added later are not.
void readDerivedFields(const DOMElement* element, const ScoreDictionary* dictionary,
                       TransformationDictionary& derived) {
    // The elements are collected once, so that both passes run over the same list and fields[i]
    // belongs to elements[i].
    const std::vector<const DOMElement*> elements = derivedFieldElements(element);
    const std::string container = DomLocation::NameOf(element);
    std::vector<TransformVar*> fields;
    for (const DOMElement* field : elements) {
        // Each field is added to derived before the next one is declared. The duplicate test in
        // declareDerivedField therefore also finds a name repeated within this element, or one
        // left by an earlier call for another element.
        std::unique_ptr<TransformVar> declared =
            declareDerivedField(field, dictionary, derived, container);
        // The plain pointer is kept for the second pass and owns nothing; the field itself goes to
        // derived with the release below.
        fields.push_back(declared.get());
        // The name is copied before the release. Inside one call the order in which arguments are
        // evaluated is not fixed, and release() could empty the pointer before GetName() is
        // reached.
        const std::string name = declared->GetName();
        derived.AddVar(name, declared.release());
    }
    const ExpressionReader reader(dictionary, &derived, &derived.GetFunctions());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const DOMElement* expression = expressionOf(elements[i]);
        if (expression == nullptr)
            ThrowReadingError(Errors::ERR_MISSING_CHILD,
                              {"expression (FieldRef, Constant, ...)",
                               std::string(Tags::XML_ELE_DERIVEDFIELD) + " '" +
                                   fields[i]->GetName() + "'" + DomLocation::AtLine(elements[i])});
        // The target field is passed along with its expression. All fields are in derived by now,
        // whatever their order in the document.
        fields[i]->SetExpression(reader.Read(expression, *fields[i]));
    }
}

// Accepts null, so that callers can pass an element the document does not have. An element with
// DefineFunctions but no DerivedField counts as having none.
bool hasDerivedFields(const DOMElement* element) {
    return element != nullptr && !derivedFieldElements(element).empty();
}

} // namespace

TransformationDictionary*
PMMLTranslator::HandleTransformationDictionary(const DOMElement* element,
                                               ScoreDictionary* dictionary) {
    // Without a derived field nothing else is read, so the DefineFunctions are not checked either.
    if (!hasDerivedFields(element))
        return nullptr;
    // The order below matters. The functions are adopted first because readDerivedFields hands
    // them to its ExpressionReader, and PrepareEvaluation runs when every field has its
    // expression. The unique_ptr frees the unfinished dictionary if a step throws; release()
    // passes it to the caller.
    auto derived = std::make_unique<TransformationDictionary>();
    derived->AdoptFunctions(readFunctions(element));
    readDerivedFields(element, dictionary, *derived);
    derived->PrepareEvaluation();
    return derived.release();
}

TransformationDictionary*
PMMLTranslator::HandleModelTransformations(const DOMElement* transformationDictionary,
                                           const DOMElement* localTransformations,
                                           ScoreDictionary* dictionary) {
    // Past this test at least one of the two elements is not null, which the choice of argument
    // for readFunctions relies on.
    if (!hasDerivedFields(transformationDictionary) && !hasDerivedFields(localTransformations))
        return nullptr;
    auto derived = std::make_unique<TransformationDictionary>();
    // Either element will do, since readFunctions only uses it to reach the document. The
    // functions are read once and serve both sets of fields.
    derived->AdoptFunctions(readFunctions(
        transformationDictionary != nullptr ? transformationDictionary : localTransformations));
    // The document's fields first: they cannot see the model's own, which
    // may read them.
    if (transformationDictionary != nullptr)
        readDerivedFields(transformationDictionary, dictionary, *derived);
    // Goes into the same dictionary as the document's fields, so a local field that repeats one of
    // their names is refused as a duplicate.
    if (localTransformations != nullptr)
        readDerivedFields(localTransformations, dictionary, *derived);
    derived->PrepareEvaluation();
    return derived.release();
}

namespace {

// Target/@rescaleFactor, @rescaleConstant, @min, @max and @castInteger
// change the prediction, which no model applies; a document that needs them
// is refused rather than scored wrongly. The neutral values pass.
void refuseTargetRescaling(const DOMElement* target, const std::string& field) {
    const auto refuse = [&](const char* attribute, const XMLCh* value) {
        ThrowReadingError(Errors::ERR_UNSUPPORTED_TARGET_SETTING,
                          {attribute, BT::ToString(value), field, DomLocation::AtLine(target)});
    };
    // The label names the attribute, the field and the line, for the message about a text that is
    // not a number.
    const auto number = [&](const char* attribute, const XMLCh* value) {
        return BT::VerifyDouble(BT::ToString(value), std::string(attribute) + " of Target '" +
                                                         field + "'" + DomLocation::AtLine(target));
    };
    // The comparison is made on the number and not on the text, so "1" and "1.0" both pass as a
    // factor, while "2" is refused. An absent attribute passes too.
    if (const XMLCh* factor = BT::GetAttribute(target, Tags::XML_ATT_TARGET_RESCALEFACTOR);
        factor != nullptr && number(Tags::XML_ATT_TARGET_RESCALEFACTOR, factor) != 1.0)
        refuse(Tags::XML_ATT_TARGET_RESCALEFACTOR, factor);
    if (const XMLCh* constant = BT::GetAttribute(target, Tags::XML_ATT_TARGET_RESCALECONSTANT);
        constant != nullptr && number(Tags::XML_ATT_TARGET_RESCALECONSTANT, constant) != 0.0)
        refuse(Tags::XML_ATT_TARGET_RESCALECONSTANT, constant);
    // These three have no neutral value, so their presence alone is refused: min="0" stops the
    // document even if no prediction would fall below it.
    for (const char* attribute :
         {Tags::XML_ATT_TARGET_MIN, Tags::XML_ATT_TARGET_MAX, Tags::XML_ATT_TARGET_CASTINTEGER}) {
        if (const XMLCh* value = BT::GetAttribute(target, attribute); value != nullptr)
            refuse(attribute, value);
    }
}

// Target/TargetValue/@value: the categories of a categorical target whose
// DataField lists none.
void addTargetCategories(const DOMElement* target, ScoreDictVar& var) {
    for (const DOMElement* child = BT::GetFirstChildElt(target); child != nullptr;
         child = BT::GetNextSiblingElt(child)) {
        if (!BT::IsEqual(DomLocation::LocalName(child), Tags::XML_ELE_TARGETVALUE))
            continue;
        // A TargetValue without value names no category and is passed over without an error.
        const XMLCh* text = BT::GetAttribute(child, Tags::XML_ATT_VALUE);
        if (text == nullptr)
            continue;
        const std::string valueText = BT::ToString(text);
        // Null means that the text cannot be turned into a value of the field's type. This is
        // refused before anything is added for it.
        ScoreValue* value = var.CreateValue(valueText);
        if (value == nullptr)
            ThrowReadingError(Errors::ERR_NOT_A_NUMBER,
                              {valueText, "TargetValue of Target '" + var.GetName() + "'" +
                                              DomLocation::AtLine(child)});
        var.AddCategory(value,
                        BT::ToString(BT::GetAttribute(child, Tags::XML_ATT_VALUE_DISPLAYVALUE)));
    }
}

} // namespace

// Failures are reported by throwing, so a return means that each Target was accepted. Changes are
// made Target by Target: those made before a throw stay in the dictionary.
bool PMMLTranslator::HandleTargets(const DOMElement* targets, ScoreDictionary* dictionary) {
    for (const DOMElement* target = GetFirstChildElt(targets); target != nullptr;
         target = GetNextSiblingElt(target)) {
        if (!IsEqual(DomLocation::LocalName(target), Tags::XML_ELE_TARGET))
            continue;
        const XMLCh* fieldText = GetAttribute(target, Tags::XML_ATT_TARGET_FIELD);
        const std::string field = ToString(fieldText);
        // Done before the test for a missing field, so that a Target without one is still refused
        // if it rescales the prediction.
        refuseTargetRescaling(target, field);
        if (fieldText == nullptr)
            continue;
        // With a null dictionary no name can be found, so any Target that names a field is
        // refused.
        ScoreDictVar* var = dictionary != nullptr ? dictionary->GetVar(field) : nullptr;
        if (var == nullptr)
            ThrowReadingError(Errors::ERR_UNKNOWN_FIELD_REFERENCE,
                              {field, Tags::XML_ELE_TARGET, DomLocation::AtLine(target)});
        // For other fields the TargetValues are not read, and categories listed by the DataField
        // are not mixed with the Target's.
        if (var->UsesDeclaredCategories())
            addTargetCategories(target, *var);
    }
    return true;
}
