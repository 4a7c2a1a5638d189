// Transformation expressions: the input is the content of a
// TransformationDictionary (DefineFunctions and DerivedFields) over data
// fields x, y, z (double) and s, t (string). It is read as the core reads
// every document's transformations and computed for a few cases: after a
// line "%%" the input gives them, one "x,y,z,s,t" line each; otherwise a
// fixed table does.

#include "core_interface/errors/QLException.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "core_interface/xml/PMMLTranslator.h"
#include "core_interface/xml/SafeXmlParser.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Reads the dictionaries only; there is no model element to read.
class TransformationReader : public PMMLTranslator {
public:
    TransformationReader() : PMMLTranslator("") {}
    ScoreModel* ParseFromTree(xercesc::DOMDocument*, const std::string&) override {
        return nullptr;
    }
};

constexpr const char* kFieldNames[] = {"x", "y", "z", "s", "t"};

constexpr std::string_view kFixedCases =
    "1,2,3,a,b\n0,-1,0.5,,abc\n1e308,1e-308,-0,A,a\n,,,,\nNaN,INF,x,1,2\n-5,100,2.5,ab,ba\n";

constexpr std::string_view kCasesMark = "\n%%\n";

std::string Document(std::string_view transformations) {
    return std::string("<PMML version='4.4'><DataDictionary>"
                       "<DataField name='x' optype='continuous' dataType='double'/>"
                       "<DataField name='y' optype='continuous' dataType='double'/>"
                       "<DataField name='z' optype='continuous' dataType='double'/>"
                       "<DataField name='s' optype='categorical' dataType='string'/>"
                       "<DataField name='t' optype='categorical' dataType='string'/>"
                       "</DataDictionary><TransformationDictionary>") +
           std::string(transformations) + "</TransformationDictionary></PMML>";
}

const xercesc::DOMElement* Child(const xercesc::DOMElement* parent, const char* name) {
    for (const xercesc::DOMElement* child = parent->getFirstElementChild(); child != nullptr;
         child = child->getNextElementSibling()) {
        if (BaseTranslator::ToString(child->getTagName()) == name)
            return child;
    }
    return nullptr;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

void Compute(const TransformationDictionary& derived, const ScoreDictionary& data,
             std::string_view cases) {
    BaseCaseRecord record(data);
    for (std::string_view line : Split(cases, '\n')) {
        record.SetAllAbsent();
        const std::vector<std::string_view> cells = Split(line, ',');
        for (std::size_t i = 0; i < cells.size() && i < std::size(kFieldNames); ++i)
            if (!cells[i].empty())
                record.SetText(record.GetIndex(kFieldNames[i]), std::string(cells[i]));
        const ScoreCaseRecord* values = derived.GetValuesForDerivedVars(&record, &data);
        if (values == nullptr)
            continue;
        for (const ScoreValue* value : values->GetValues())
            if (value != nullptr)
                (void)value->GetString();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static XercesSession* xerces = new XercesSession; // lives as long as the process
    (void)xerces;
    // A parser per input: its document pool goes with it, so that an input
    // frees what it allocated and libFuzzer's leak check stays quiet.
    SafeXmlParser parser;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t mark = input.find(kCasesMark);
    const std::string_view transformations = input.substr(0, mark);
    const std::string_view cases =
        mark == std::string_view::npos ? kFixedCases : input.substr(mark + kCasesMark.size());

    xercesc::DOMDocument* document = nullptr;
    try {
        document = parser.Parse(Document(transformations), "fuzz.pmml");
    } catch (const XmlDocumentError&) {
        return 0;
    }
    const xercesc::DOMElement* root = document->getDocumentElement();
    const xercesc::DOMElement* dictionaryElement = Child(root, "DataDictionary");
    const xercesc::DOMElement* transformationElement = Child(root, "TransformationDictionary");
    if (dictionaryElement == nullptr || transformationElement == nullptr)
        return 0;
    TransformationReader reader;
    try {
        std::unique_ptr<ScoreDictionary> dictionary(
            reader.ParseDictionary(dictionaryElement, true));
        std::unique_ptr<TransformationDictionary> derived(
            reader.HandleTransformationDictionary(transformationElement, dictionary.get()));
        if (!derived)
            return 0;
        derived->SetUpDerivedCaseRecord();
        Compute(*derived, *dictionary, cases);
    } catch (const QLException&) {
    }
    return 0;
}
