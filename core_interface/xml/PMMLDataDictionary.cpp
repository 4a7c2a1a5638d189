// PMMLTranslator::ParseDictionary: the fields of a PMML DataDictionary.

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/xml/DomLocation.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/xml/PMMLFieldDeclaration.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/xml/PMMLTranslator.h"
#include "core_interface/errors/ReadingError.h"
#include "core_interface/errors/ScoringLog.h"

#include <limits>
#include <memory>
#include <optional>

using xercesc::DOMElement;
using BT = BaseTranslator;
using Tags = PMMLModelTags;
using Errors = ScoreContext::ErrorFormater;

namespace {

// A fault that a lenient read answers by skipping the field.
struct Refusal {
    // The code and parameters take the form ThrowReadingError expects, so a strict read can pass
    // them on unchanged.
    long code;
    std::vector<std::string> parameters;
};

std::optional<ScoreDictVar::Closure> closureOf(const XMLCh* closure) {
    if (BT::IsEqual(closure, Tags::XML_VAL_CLOSURE_OPENOPEN))
        return ScoreDictVar::OPEN_OPEN;
    if (BT::IsEqual(closure, Tags::XML_VAL_CLOSURE_OPENCLOSED))
        return ScoreDictVar::OPEN_CLOSED;
    if (BT::IsEqual(closure, Tags::XML_VAL_CLOSURE_CLOSEDOPEN))
        return ScoreDictVar::CLOSED_OPEN;
    if (BT::IsEqual(closure, Tags::XML_VAL_CLOSURE_CLOSEDCLOSED))
        return ScoreDictVar::CLOSED_CLOSED;
    // An unknown closure is left to the caller, which has the element at hand for the message.
    return std::nullopt;
}

// Reads one DataField and fails in two ways. A thrown Refusal leaves the choice to
// ParseDictionary, which raises or skips according to its strict flag. ThrowReadingError, used for
// bad closures, margins and value texts, is not caught there as a Refusal, so it ends a lenient
// read too.
class DataFieldReader {
public:
    DataFieldReader(const DOMElement* field, const std::string& name)
        : field_(field), name_(name) {}

    std::unique_ptr<ScoreDictVar> Read() {
        const XMLCh* optype = BT::GetAttributeForced(field_, Tags::XML_ATT_DATAFIELD_OPTYPE);
        // The optype is settled before the dataType, so a field with both unknown is reported for
        // its optype.
        const auto level = PMMLFieldDeclaration::MeasureLevelOf(optype);
        if (!level)
            throw Refusal{Errors::ERR_UNKNOWN_OPTYPE, {BT::ToString(optype), name_, at(field_)}};
        const std::string dataType =
            BT::ToString(BT::GetAttributeForced(field_, Tags::XML_ATT_DATAFIELD_DATATYPE));
        const auto kind = PMMLFieldDeclaration::FieldKindOf(dataType);
        if (!kind)
            throw Refusal{Errors::ERR_UNKNOWN_DATATYPE, {dataType, name_, at(field_)}};
        // The field belongs to this smart pointer until it is returned, so a Refusal from one of
        // its children frees the half-read field.
        auto var = std::make_unique<ScoreDictVar>(name_, kind->type, *level, kind->dateTimeType);
        for (const DOMElement* child = BT::GetFirstChildElt(field_); child != nullptr;
             child = BT::GetNextSiblingElt(child)) {
            const XMLCh* tag = DomLocation::LocalName(child);
            // ReadValue does its work inside this condition: it adds the value to the field and
            // returns false only when the value attribute is absent. Children that are neither
            // Value nor Interval are passed over without an error.
            if (BT::IsEqual(tag, Tags::XML_ELE_VALUE) &&
                !PMMLFieldDeclaration::ReadValue(child, *var))
                throw Refusal{Errors::ERR_VALUE_WITHOUT_VALUE,
                              {Tags::XML_ELE_VALUE + at(child), name_}};
            if (BT::IsEqual(tag, Tags::XML_ELE_INTERVAL))
                readInterval(child, *var);
        }
        return var;
    }

private:
    static std::string at(const DOMElement* element) { return DomLocation::AtLine(element); }

    // DataField/Interval: the range of a continuous field's valid numbers.
    // A categorical field is valid by its categories, so there its
    // Intervals change nothing.
    void readInterval(const DOMElement* interval, ScoreDictVar& var) const {
        const XMLCh* closureText = BT::GetAttributeForced(interval, Tags::XML_ATT_INTERVAL_CLOSURE);
        const auto closure = closureOf(closureText);
        if (!closure) {
            ThrowReadingError(Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE,
                              {BT::ToString(closureText), Tags::XML_ATT_INTERVAL_CLOSURE,
                               Tags::XML_ELE_INTERVAL + at(interval)});
        }
        // A missing margin leaves that side unbounded: closure closedOpen with only a right margin
        // of 10 gives [-inf, 10).
        const double infinity = std::numeric_limits<double>::infinity();
        const double left = margin(interval, Tags::XML_ATT_INTERVAL_LEFTMARGIN, -infinity);
        const double right = margin(interval, Tags::XML_ATT_INTERVAL_RIGHTMARGIN, infinity);
        // The test comes after the closure and margins are read, so a malformed Interval is
        // refused on a categorical field as well, although a sound one has no effect there.
        if (!var.IsCategorical())
            var.AddInterval({*closure, left, right});
    }

    double margin(const DOMElement* interval, const char* attribute, double absent) const {
        const XMLCh* text = BT::GetAttribute(interval, attribute);
        // Only an absent attribute gets the default. One that is present but empty goes on to
        // VerifyDouble like any other text.
        if (text == nullptr)
            return absent;
        return BT::VerifyDouble(BT::ToString(text), std::string(attribute) +
                                                        " of Interval in DataField '" + name_ +
                                                        "'" + at(interval));
    }

    const DOMElement* field_;
    // Refers to the caller's string, which must outlive the reader; in ParseDictionary it lives
    // for the whole loop pass.
    const std::string& name_;
};

} // namespace

ScoreDictionary* PMMLTranslator::ParseDictionary(const xercesc::DOMNode* dataDictionary,
                                                 bool strict) {
    auto dictionary = std::make_unique<BaseDictionary>();
    for (const DOMElement* field = GetFirstChildElt(dataDictionary); field != nullptr;
         field = GetNextSiblingElt(field)) {
        if (!IsEqual(DomLocation::LocalName(field), Tags::XML_ELE_DATAFIELD))
            continue;
        // Declared outside the try block because the catch below still needs it for the log.
        const std::string name = ToString(GetAttribute(field, Tags::XML_ATT_DATAFIELD_NAME));
        try {
            if (name.empty())
                throw Refusal{Errors::ERR_FIELD_WITHOUT_NAME,
                              {Tags::XML_ELE_DATAFIELD,
                               Tags::XML_ELE_DATADICTIONARY + DomLocation::AtLine(field)}};
            // In a lenient read the first accepted declaration stays and later ones are skipped. A
            // field that was itself skipped never entered the dictionary, so a later field of the
            // same name can still be taken.
            if (dictionary->GetVar(name) != nullptr)
                throw Refusal{Errors::ERR_DUPLICATE_FIELD,
                              {name, Tags::XML_ELE_DATADICTIONARY + DomLocation::AtLine(field)}};
            // AddVar runs only after Read has returned, so the dictionary receives no partly read
            // field.
            dictionary->AddVar(name, DataFieldReader(field, name).Read().release());
        } catch (Refusal& refusal) {
            // A strict read leaves the function here and the smart pointer frees the dictionary. A
            // lenient read logs the field and goes on with the next one, so the result may hold
            // fewer fields than the document declares.
            if (strict) {
                ThrowReadingError(refusal.code, std::move(refusal.parameters));
            }
            ScoringLog::GetInstance()->TraceText(1, "Skipped DataField '%s': error %ld",
                                                 name.c_str(), refusal.code);
        }
    }
    return dictionary.release();
}
