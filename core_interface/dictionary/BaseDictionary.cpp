/*
 * Keeps each accepted field in owned_ and lists it by entry order and by name; the plain pointers
 * stay good because the class has no removal.
 */
#include "core_interface/dictionary/BaseDictionary.h"

BaseDictionary::~BaseDictionary() = default;

ScoreDictVar* BaseDictionary::GetVar(const std::string& name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

bool BaseDictionary::AddVar(const std::string& name, ScoreDictVar* var) {
    // Owns var before the tests, so each refusal deletes it.
    std::unique_ptr<ScoreDictVar> owned(var);
    if (!owned || name.empty() || byName_.count(name) != 0)
        return false;
    byName_.emplace(name, owned.get());
    vars_.push_back(owned.get());
    owned_.push_back(std::move(owned));
    return true;
}
