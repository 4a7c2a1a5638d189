/*
 * Binds a call's argument pointers to fixed slots and evaluates the function's body over them. The
 * constructor sizes the slots once, so an address from ParameterSlot stays valid from the building
 * of the body through later calls. SetBody has to precede Call, which otherwise returns null.
 */
#include "core_interface/functions/UserFunction.h"

#include <algorithm>

UserFunction::UserFunction(std::string name, std::vector<std::string> parameters)
    : name_(std::move(name)), parameterNames_(std::move(parameters)),
      arguments_(parameterNames_.size(), nullptr) {}

UserFunction::~UserFunction() = default;

int UserFunction::FindParameter(const std::string& name) const {
    const auto found = std::find(parameterNames_.begin(), parameterNames_.end(), name);
    return found != parameterNames_.end() ? static_cast<int>(found - parameterNames_.begin()) : -1;
}

const ScoreValue* const* UserFunction::ParameterSlot(int position) const {
    return &arguments_[static_cast<std::size_t>(position)];
}

void UserFunction::SetBody(std::unique_ptr<DerivedExpression> body) {
    body_ = std::move(body);
}

const ScoreValue* UserFunction::Call(const std::vector<const ScoreValue*>& arguments) const {
    // The caller passes at most one value per parameter; with fewer, the remaining slots keep the
    // previous call's pointers.
    std::copy(arguments.begin(), arguments.end(), arguments_.begin());
    return body_ ? body_->Evaluate(nullptr) : nullptr;
}

const UserFunction* FindUserFunction(const UserFunctions& functions, const std::string& name) {
    for (const auto& function : functions) {
        if (function->GetName() == name)
            return function.get();
    }
    return nullptr;
}
