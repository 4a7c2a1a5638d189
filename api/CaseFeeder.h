#pragma once
// Puts one row of a Batch into a case record: the Batch's columns bound to
// the record's slots once per call, then per row each value overwritten in
// place, so that a row costs no allocation.

#include "core_interface/dictionary/ScoreDictionary.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "quillon/quillon.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace quillon::api {

class CaseFeeder {
public:
    // The record and the dictionary it was built from must outlive the feeder.
    CaseFeeder(BaseCaseRecord& record, const ScoreDictionary& dictionary);

    // Binds the columns of `cases`; fields without a column are absent in
    // every row. Throws Error(InvalidArgument) for two columns of one field.
    void Bind(const Batch& cases);
    void SetRow(std::size_t row);

private:
    struct Binding {
        int slot;
        const Batch::Column* column;
    };

    void SetNumber(int slot, double x);
    void SetText(int slot, std::string_view text);

    BaseCaseRecord& record_;
    std::vector<bool> numericSlot_; // a plain numeric field: numbers go in as they are
    std::vector<Binding> bindings_;
    std::string text_; // reused, so that a text costs no allocation
};

} // namespace quillon::api
