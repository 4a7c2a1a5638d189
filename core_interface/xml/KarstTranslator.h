#pragma once
// The core library's reading of the maker's older "karst-ml" vocabulary.

#include "core_interface/xml/BaseTranslator.h"
#include "core_interface/dictionary/ScoreDictionary.h"

#include <xercesc/dom/DOMElement.hpp>

class KarstTranslator : public BaseTranslator {
public:
    KarstTranslator();
    ~KarstTranslator() override;

    // A new dictionary of the "dictionary" element, owned by the caller.
    // Each "variable" gives a field; its "missing-values" are declared
    // missing values, and its "range"s, which only a continuous numeric
    // variable may have, make their numbers invalid (scoring takes both as
    // missing). A categorical variable's "categories" are its complete
    // category set; a continuous variable's only label values. A document
    // that breaks the format is refused naming the element and attribute.
    ScoreDictionary* ParseDictionary(const xercesc::DOMElement* dictionary);
};
