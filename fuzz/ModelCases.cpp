#include "fuzz/ModelCases.h"

#include "core_interface/dictionary/CategorySet.h"
#include "core_interface/records/BaseCaseRecord.h"

#include <iterator>
#include <string>

namespace quillon::fuzz {

namespace {

constexpr const char* kTexts[] = {"0", "1", "2.5", "-3", "1e300", "a", "", "1e-300"};

// The field's n-th category, or a text from the table when it has none.
std::string TextFor(const ScoreDictVar* field, unsigned n) {
    const CategorySet* categories = field == nullptr ? nullptr : field->GetCategorySet();
    if (categories != nullptr && categories->GetNumCategories() > 0 && n % 3 != 2) {
        const auto& all = categories->GetCategories();
        return all[n % all.size()].GetString();
    }
    return kTexts[n % std::size(kTexts)];
}

} // namespace

void ScoreMadeUpCases(ScoreModel& model, unsigned cases) {
    const ScoreDictionary* dictionary = model.GetDictionary();
    if (dictionary == nullptr)
        return;
    BaseCaseRecord record(*dictionary);
    ScoreResult* result = nullptr;
    for (unsigned k = 0; k < cases; ++k) {
        for (int slot = 0; slot < record.GetNumSlots(); ++slot) {
            const unsigned n = k + static_cast<unsigned>(slot) * 5;
            if (n % 7 == 6)
                record.SetAbsent(slot);
            else
                record.SetText(slot, TextFor(dictionary->GetVar(record.GetName(slot)), n));
        }
        model.GetScore(&record, result, false);
    }
    delete result;
}

} // namespace quillon::fuzz
