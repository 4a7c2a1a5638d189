#pragma once
// Test helper: one derived field 'd' of a given dataType whose expression
// is given as XML, read with the document's DefineFunctions against data
// fields x, y, z (double) and s, t (string), then computed for cases given
// as field texts. A result reads "missing", "invalid" or the value's text.

#include "core_interface/errors/QLException.h"
#include "core_interface/dictionary/ScoreDictionary.h"
#include "core_interface/transformations/TransformationDictionary.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class DerivedFieldHarness {
public:
    using Case = std::vector<std::pair<const char*, const char*>>;

    // functions: DefineFunction elements of the TransformationDictionary.
    // Throws the reading's QLException.
    explicit DerivedFieldHarness(const std::string& expression, const char* dataType = "double",
                                 const std::string& functions = "");
    ~DerivedFieldHarness();

    // The field texts of one case; fields not named are absent.
    std::string Compute(const Case& values);

    // The refusal of reading such a field, or nullopt (and a test failure)
    // when it is read.
    static std::optional<QLException> Refusal(const std::string& expression,
                                              const char* dataType = "double",
                                              const std::string& functions = "");

private:
    std::unique_ptr<ScoreDictionary> data_;
    std::unique_ptr<TransformationDictionary> derived_;
};
