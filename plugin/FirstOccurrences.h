#pragma once
// Remembers where each entry of a list (a Parameter, a PCell, a PCovCell)
// was first given, so that a second entry for the same place is refused
// naming both elements, instead of the later one silently winning.

#include <xercesc/dom/DOMElement.hpp>

#include <map>
#include <string>

namespace MCQuillon_931 {

class FirstOccurrences {
public:
    // tag names the elements in messages (with their lines when known).
    explicit FirstOccurrences(const char* tag) : tag_(tag) {}

    // Records the entry; throws 260310 when an earlier element gave the same
    // key. description says what the key is ("parameterName 'p1'").
    void Record(const std::string& key, const std::string& description,
                const xercesc::DOMElement* element);
    // The same for an entry known by its line (0: unknown).
    void Record(const std::string& key, const std::string& description, XMLFileLoc line);

private:
    const char* tag_;
    std::map<std::string, XMLFileLoc> first_;
};

} // namespace MCQuillon_931
