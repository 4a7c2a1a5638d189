/*
 * Turns the text of PMML arrays into checked numbers and gives categorical fields their encoders.
 * An array's text is first split at white space, then its length is compared with the count the
 * caller expects, and only then is each entry converted, so a wrong length is reported before a
 * bad number. The encoder setup is independent of this and can be repeated for the same field.
 */
#include "core_interface/xml/PMMLTranslator.h"

#include "core_interface/xml/DomLocation.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/xml/PMMLModelTags.h"
#include "core_interface/errors/ReadingError.h"

#include <xercesc/util/XMLString.hpp>

using xercesc::DOMElement;
using Tags = PMMLModelTags;
using Errors = ScoreContext::ErrorFormater;

namespace {

bool isArraySeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Runs of separators count as one, and those at either end add no empty entry: " 1  2 " gives "1"
// and "2". Blank text gives an empty list.
std::vector<std::string> splitArrayText(const std::string& text) {
    std::vector<std::string> entries;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isArraySeparator(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isArraySeparator(text[i]))
            ++i;
        if (i > start)
            entries.emplace_back(text, start, i - start);
    }
    return entries;
}

} // namespace

PMMLTranslator::PMMLTranslator(const std::string& name) : name_(name) {}

PMMLTranslator::~PMMLTranslator() = default;

std::vector<double> PMMLTranslator::VerifyDoubleArray(const DOMElement* array, int count) const {
    const std::vector<std::string> entries = splitArrayText(DomLocation::TextOf(array));
    // A negative count is tested first, because the cast would turn it into a huge unsigned
    // number. A count of 0 accepts an array without entries.
    if (count < 0 || entries.size() != static_cast<std::size_t>(count))
        ThrowReadingError(Errors::ERR_ARRAY_LENGTH,
                          {std::to_string(entries.size()),
                           DomLocation::NameOf(array) + DomLocation::AtLine(array),
                           std::to_string(count)});
    const std::string where = DomLocation::NameOf(array) + DomLocation::AtLine(array);
    std::vector<double> numbers;
    numbers.reserve(entries.size());
    for (const std::string& entry : entries)
        numbers.push_back(VerifyDouble(entry, where));
    return numbers;
}

void PMMLTranslator::SetupCatEncoder(ScoreDictVar* var) {
    if (var == nullptr || !var->IsCategorical())
        return;
    // An encoder that exists already keeps its codes: readers may have
    // handed them out.
    if (var->GetCategoryEncoder() == nullptr)
        var->SetCategoryEncoder(new CategoryEncoder());
    // Fetched again, so that a new encoder and an existing one are filled by the same loop.
    CategoryEncoder* encoder = var->GetCategoryEncoder();
    if (const CategorySet* categories = var->GetCategorySet(); categories != nullptr) {
        for (const CategoryEntry& entry : categories->GetCategories())
            encoder->AddCategory(entry.GetString());
    }
}
