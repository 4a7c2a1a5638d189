#pragma once
// A PMML DefineFunction: named ParameterFields and one expression over
// them. Each call site (ApplyExpression) hands the function its argument
// values, which the body reads through ParameterExpression nodes; the
// body's result is then copied out by the caller, so nested and repeated
// calls never share a value. A function calls no function that calls it
// back (the reader refuses such a cycle), so one set of argument slots per
// function suffices.

#include "core_interface/transformations/DerivedExpression.h"
#include "core_interface/dictionary/ScoreDictVar.h"

#include <memory>
#include <string>
#include <vector>

class UserFunction {
public:
    UserFunction(std::string name, std::vector<std::string> parameters);
    UserFunction(const UserFunction&) = delete;
    UserFunction& operator=(const UserFunction&) = delete;
    ~UserFunction();

    const std::string& GetName() const { return name_; }
    int GetNumParameters() const { return static_cast<int>(parameterNames_.size()); }
    // The position of a parameter by name, or -1.
    int FindParameter(const std::string& name) const;
    // The argument slot the body's ParameterExpression of that position
    // reads.
    const ScoreValue* const* ParameterSlot(int position) const;

    void SetBody(std::unique_ptr<DerivedExpression> body);
    void AddCallee(const UserFunction* callee) { callees_.push_back(callee); }
    const std::vector<const UserFunction*>& GetCallees() const { return callees_; }

    // The body's result for the arguments (one per parameter; null is
    // missing), valid until the next call.
    const ScoreValue* Call(const std::vector<const ScoreValue*>& arguments) const;

private:
    std::string name_;
    std::vector<std::string> parameterNames_;
    mutable std::vector<const ScoreValue*> arguments_;
    std::unique_ptr<DerivedExpression> body_;
    std::vector<const UserFunction*> callees_;
};

// The DefineFunctions of a document, by name.
using UserFunctions = std::vector<std::unique_ptr<UserFunction>>;
// The function of that name, or null.
const UserFunction* FindUserFunction(const UserFunctions& functions, const std::string& name);
