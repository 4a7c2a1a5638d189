/*
 * Builds a BaseDictionary from a karst-ml dictionary element. ParseDictionary walks the child
 * elements, checks each name, and hands the element to a VariableReader, which settles measurement
 * level and storage type first because the later values are made for that kind of field. Missing
 * values and categories go straight into the field as they are met, while missing ranges are
 * gathered and turned into valid intervals only after the last child. The helpers answer
 * unexpected elements and unusable text by raising a reading error, so one bad variable stops the
 * whole read.
 */
#include "core_interface/xml/KarstTranslator.h"

#include "core_interface/dictionary/BaseDictionary.h"
#include "core_interface/xml/DomLocation.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/errors/ReadingError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

using xercesc::DOMElement;
using BT = BaseTranslator;
using Errors = ScoreContext::ErrorFormater;

namespace {

// The karst-ml dictionary vocabulary.
constexpr const char* kDictionary = "dictionary";
constexpr const char* kVariable = "variable";
constexpr const char* kName = "name";
constexpr const char* kMeasurementLevel = "measurement-level";
constexpr const char* kStorageType = "storage-type";
constexpr const char* kMissingValues = "missing-values";
constexpr const char* kValue = "value";
constexpr const char* kRange = "range";
constexpr const char* kLow = "low";
constexpr const char* kHigh = "high";
constexpr const char* kCategories = "categories";
constexpr const char* kCategory = "category";
constexpr const char* kLabel = "label";
constexpr const char* kLowest = "LOWEST";
constexpr const char* kHighest = "HIGHEST";

// A foreign element has the readers' own code for one.
constexpr long kForeignElement = 260153;

std::string at(const DOMElement* element) {
    return DomLocation::AtLine(element);
}

bool isTag(const DOMElement* element, const char* tag) {
    return BT::IsEqual(DomLocation::LocalName(element), tag);
}

[[noreturn]] void refuseElement(const DOMElement* child, const std::string& expected,
                                const DOMElement* parent) {
    ThrowReadingError(kForeignElement, {DomLocation::NameOf(child), expected,
                                        DomLocation::NameOf(parent) + at(child)});
}

[[noreturn]] void refuseAttributeValue(const DOMElement* element, const char* attribute,
                                       const XMLCh* value) {
    ThrowReadingError(Errors::ERR_UNKNOWN_ATTRIBUTE_VALUE,
                      {BT::ToString(value), attribute, DomLocation::NameOf(element) + at(element)});
}

ScoreDictVar::MeasureLevel measureLevelOf(const DOMElement* variable) {
    const XMLCh* level = BT::GetAttributeForced(variable, kMeasurementLevel);
    // UNKNOWN is read as continuous, so such a variable may carry ranges if it is also numeric.
    // The comparison list is closed: a level outside it is refused and never defaulted.
    if (BT::IsEqual(level, "CONTINUOUS") || BT::IsEqual(level, "UNKNOWN"))
        return ScoreDictVar::ML_CONTINUOUS;
    if (BT::IsEqual(level, "NOMINAL"))
        return ScoreDictVar::ML_NOMINAL;
    if (BT::IsEqual(level, "ORDINAL"))
        return ScoreDictVar::ML_ORDINAL;
    refuseAttributeValue(variable, kMeasurementLevel, level);
}

ScoreDictVar::VarType storageTypeOf(const DOMElement* variable) {
    const XMLCh* type = BT::GetAttributeForced(variable, kStorageType);
    if (BT::IsEqual(type, "NUMERIC"))
        return ScoreDictVar::VAR_NUMERIC;
    if (BT::IsEqual(type, "STRING"))
        return ScoreDictVar::VAR_STRING;
    refuseAttributeValue(variable, kStorageType, type);
}

// A value of the variable's kind from an attribute's text.
std::unique_ptr<ScoreValue> valueOf(const DOMElement* element, const char* attribute,
                                    const ScoreDictVar& var) {
    const std::string text = BT::ToString(BT::GetAttributeForced(element, attribute));
    std::unique_ptr<ScoreValue> value(var.CreateValue(text));
    // A null result means the text does not fit the variable's kind. It becomes an error here, so
    // callers can release the returned pointer without a null check.
    if (value == nullptr)
        ThrowReadingError(Errors::ERR_NOT_A_NUMBER,
                          {text, std::string(attribute) + " of " + DomLocation::NameOf(element) +
                                     " in variable '" + var.GetName() + "'" + at(element)});
    return value;
}

// range/@low, range/@high: a number, LOWEST or HIGHEST.
double boundOf(const DOMElement* range, const char* attribute, const std::string& variable) {
    const XMLCh* text = BT::GetAttributeForced(range, attribute);
    // The two words become infinities so that complementOf can treat them like other bounds: a
    // range from LOWEST to 0 leaves no gap below it and only the numbers above 0 stay valid.
    if (BT::IsEqual(text, kLowest))
        return -std::numeric_limits<double>::infinity();
    if (BT::IsEqual(text, kHighest))
        return std::numeric_limits<double>::infinity();
    const std::string where =
        std::string(attribute) + " of range in variable '" + variable + "'" + at(range);
    const double bound = BT::VerifyDouble(BT::ToString(text), where);
    // NaN must not reach complementOf: it compares false with every number, which breaks the
    // ordering std::sort relies on and the gap tests after it.
    if (std::isnan(bound))
        ThrowReadingError(Errors::ERR_NOT_A_NUMBER, {BT::ToString(text), where});
    return bound;
}

// The valid numbers of a variable whose missing ranges are the closed
// [low, high] pairs: the open gaps between them. A value in a missing range
// is thereby refused by IsValidValue, which scoring treats as missing.
std::vector<ScoreDictVar::Interval> complementOf(std::vector<std::pair<double, double>> ranges) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Sorting by low bound lets one pass find the gaps, with `from` as the highest number covered
    // so far. For [5, 8] and [1, 3] the order becomes [1, 3], [5, 8]; the pass emits [-inf, 1) and
    // (3, 5), and the tail after the loop adds (8, +inf].
    std::sort(ranges.begin(), ranges.end());
    std::vector<ScoreDictVar::Interval> gaps;
    double from = -infinity;
    bool fromIncluded = true;
    for (const auto& [low, high] : ranges) {
        // A reversed range, such as 5 to 2, contains no number, so it takes nothing away from the
        // valid ones.
        if (low > high)
            continue;
        // Strictly greater, because ranges that touch or overlap leave nothing between them: after
        // [1, 3], a range [3, 5] adds no gap. Only a gap that starts at the initial -inf includes
        // its left end; later ones start at a bound that is itself missing.
        if (low > from)
            gaps.push_back(
                {fromIncluded ? ScoreDictVar::CLOSED_OPEN : ScoreDictVar::OPEN_OPEN, from, low});
        // A range nested in an earlier one must not pull the mark back: after [1, 10], the range
        // [2, 4] leaves it at 10. Equality counts too, so that a range holding only -inf still
        // excludes that end.
        if (high >= from) {
            from = high;
            fromIncluded = false;
        }
    }
    // When a range has reached +inf there is no tail to add. If every range was reversed, the mark
    // never moved and the tail is the whole line, both ends included.
    if (from < infinity)
        gaps.push_back({fromIncluded ? ScoreDictVar::CLOSED_CLOSED : ScoreDictVar::OPEN_CLOSED,
                        from, infinity});
    // Ranges that cover every number leave no gap, but a field without
    // Intervals would take every number: one empty interval takes none.
    if (gaps.empty())
        gaps.push_back({ScoreDictVar::OPEN_OPEN, 0.0, 0.0});
    return gaps;
}

// Reads one variable element into one field. The object serves a single Read, since ranges_
// collects across all missing-values children and is not emptied afterwards.
class VariableReader {
public:
    VariableReader(const DOMElement* element, const std::string& name)
        : element_(element), name_(name) {}

    std::unique_ptr<ScoreDictVar> Read() {
        const ScoreDictVar::MeasureLevel level = measureLevelOf(element_);
        auto var = std::make_unique<ScoreDictVar>(name_, storageTypeOf(element_), level);
        for (const DOMElement* child = BT::GetFirstChildElt(element_); child != nullptr;
             child = BT::GetNextSiblingElt(child)) {
            if (isTag(child, kMissingValues))
                readMissingValues(child, *var);
            else if (isTag(child, kCategories))
                readCategories(child, *var);
            else
                refuseElement(child, std::string(kMissingValues) + " or " + kCategories, element_);
        }
        // The complement is taken once over all ranges together; doing it per range would add
        // intervals that let the other ranges' numbers back in. A variable without ranges skips
        // this and gets no Interval, instead of the full-line one complementOf would return for an
        // empty list.
        if (!ranges_.empty())
            for (const ScoreDictVar::Interval& interval : complementOf(ranges_))
                var->AddInterval(interval);
        return var;
    }

private:
    // missing-values/value, missing-values/range
    void readMissingValues(const DOMElement* missingValues, ScoreDictVar& var) {
        for (const DOMElement* child = BT::GetFirstChildElt(missingValues); child != nullptr;
             child = BT::GetNextSiblingElt(child)) {
            if (isTag(child, kValue)) {
                var.AddMissingValue(valueOf(child, kValue, var).release());
            } else if (isTag(child, kRange)) {
                // Ranges bound numbers; a string or categorical variable
                // has no order for them to cut.
                if (var.GetType() != ScoreDictVar::VAR_NUMERIC || var.IsCategorical())
                    refuseElement(child, kValue, missingValues);
                // Both bounds are converted before the pair is stored, but C++ does not fix which
                // comes first, so with two bad bounds either may be the one reported.
                ranges_.emplace_back(boundOf(child, kLow, name_), boundOf(child, kHigh, name_));
            } else {
                refuseElement(child, std::string(kValue) + " or " + kRange, missingValues);
            }
        }
    }

    // categories/category: a categorical variable's complete category list;
    // a continuous variable's categories only label values.
    void readCategories(const DOMElement* categories, ScoreDictVar& var) {
        for (const DOMElement* child = BT::GetFirstChildElt(categories); child != nullptr;
             child = BT::GetNextSiblingElt(child)) {
            if (!isTag(child, kCategory))
                refuseElement(child, kCategory, categories);
            // The value is built even for a continuous variable, so text that does not fit the
            // type is refused there as well. It is then freed at the end of the pass, and the
            // label is not looked at.
            std::unique_ptr<ScoreValue> value = valueOf(child, kValue, var);
            if (var.IsCategorical())
                var.DeclareCategory(value.release(), BT::ToString(BT::GetAttribute(child, kLabel)));
        }
    }

    const DOMElement* element_;
    // A reference, not a copy: the caller's string has to outlive the reader, as the loop-local
    // name in ParseDictionary does.
    const std::string& name_;
    std::vector<std::pair<double, double>> ranges_;
};

} // namespace

KarstTranslator::KarstTranslator() = default;

KarstTranslator::~KarstTranslator() = default;

ScoreDictionary* KarstTranslator::ParseDictionary(const DOMElement* dictionary) {
    // Held by a smart pointer until the final release, so an error raised at a later variable
    // frees the fields read before it.
    auto parsed = std::make_unique<BaseDictionary>();
    for (const DOMElement* element = GetFirstChildElt(dictionary); element != nullptr;
         element = GetNextSiblingElt(element)) {
        if (!isTag(element, kVariable))
            refuseElement(element, kVariable, dictionary);
        const std::string name = ToString(GetAttributeForced(element, kName));
        if (name.empty())
            ThrowReadingError(Errors::ERR_FIELD_WITHOUT_NAME,
                              {kVariable, kDictionary + at(element)});
        // Checked before the variable is read, so a repeated name is refused ahead of faults
        // inside the second declaration.
        if (parsed->GetVar(name) != nullptr)
            ThrowReadingError(Errors::ERR_DUPLICATE_FIELD, {name, kDictionary + at(element)});
        parsed->AddVar(name, VariableReader(element, name).Read().release());
    }
    return parsed.release();
}
