#pragma once
// The dictionary the core library builds: owns its fields and finds them by
// name through a hash map.

#include "core_interface/dictionary/ScoreDictionary.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class BaseDictionary : public ScoreDictionary {
public:
    BaseDictionary() = default;
    BaseDictionary(const BaseDictionary&) = delete;
    BaseDictionary& operator=(const BaseDictionary&) = delete;
    ~BaseDictionary() override;

    ScoreDictVar* GetVar(const std::string& name) const override;
    ScoreDictVar* FindVar(const std::string& name) const override { return GetVar(name); }
    const std::vector<ScoreDictVar*>& GetVars() const override { return vars_; }
    int GetNumVars() const override { return static_cast<int>(vars_.size()); }
    bool AddVar(const std::string& name, ScoreDictVar* var) override;

private:
    std::vector<ScoreDictVar*> vars_; // views of owned_
    std::vector<std::unique_ptr<ScoreDictVar>> owned_;
    std::unordered_map<std::string, ScoreDictVar*> byName_;
};
