#pragma once
// A dictionary of fields, in the order they were entered, with look-up by
// name.

#include "core_interface/dictionary/ScoreDictVar.h"

#include <string>
#include <vector>

class ScoreDictionary {
public:
    virtual ~ScoreDictionary();

    // The field of that name, or null. GetVar and FindVar behave alike.
    virtual ScoreDictVar* GetVar(const std::string& name) const = 0;
    virtual ScoreDictVar* FindVar(const std::string& name) const = 0;
    // The fields in entry order.
    virtual const std::vector<ScoreDictVar*>& GetVars() const = 0;
    virtual int GetNumVars() const = 0;
    // Enters var under name and takes ownership of it in every case; an
    // empty or repeated name, or a null var, is refused with false (and the
    // var deleted).
    virtual bool AddVar(const std::string& name, ScoreDictVar* var) = 0;

protected:
    ScoreDictionary() = default;
    ScoreDictionary(const ScoreDictionary&) = default;
    ScoreDictionary& operator=(const ScoreDictionary&) = default;
};
