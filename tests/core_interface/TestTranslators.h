#pragma once
// Concrete translators for the tests of the core library's reading: the
// reading functions under test are those of the base classes, so the
// document entry point reads nothing.

#include "core_interface/xml/KarstTranslator.h"
#include "core_interface/xml/PMMLTranslator.h"

class TestPMMLTranslator : public PMMLTranslator {
public:
    TestPMMLTranslator() : PMMLTranslator("") {}
    ScoreModel* ParseFromTree(xercesc::DOMDocument*, const std::string&) override {
        return nullptr;
    }
};

class TestKarstTranslator : public KarstTranslator {
public:
    ScoreModel* ParseFromTree(xercesc::DOMDocument*, const std::string&) override {
        return nullptr;
    }
};
