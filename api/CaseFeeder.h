#pragma once
// Puts one row of a Batch into a case record: the Batch's columns bound to
// the record's slots once per call, then per row each value overwritten in
// place, so that a row costs no allocation. Each value is also tallied as
// absent or invalid, as its field declares, for the Results' tallies.

#include "core_interface/dictionary/ScoreDictionary.h"
#include "core_interface/records/BaseCaseRecord.h"
#include "quillon/quillon.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quillon::api {

class CaseFeeder {
public:
    // The record and the dictionary it was built from must outlive the feeder.
    CaseFeeder(BaseCaseRecord& record, const ScoreDictionary& dictionary);

    // Binds the columns of `cases` and clears the tallies; fields without a
    // column are absent in every row. Throws Error(InvalidArgument) for two
    // columns of one field.
    void Bind(const Batch& cases);
    // Returns the Batch column of the row's first invalid value; -1: none.
    std::int32_t SetRow(std::size_t row);

    // Binds a row plan's inputs (fields, in the plan's order) for
    // ReadPlainRows. True when each input has a column of its own and
    // every bound column is of a plain numeric field, so that a plain row
    // leaves the tallies as they are; false leaves every row to SetRow.
    bool BindPlainRows(const std::vector<const ScoreDictVar*>& inputs);
    // Rows [first, first + count) for the bound plan: columns[i] is input
    // i's numbers, as the record would hold them (in the Batch's own array,
    // or read into buffers[i], which holds count numbers), and plain[r]
    // = 1 when every bound value of row first + r is a present plain
    // number and each input's is finite and not system-missing
    // (0: the row takes SetRow and the per-case path).
    // mayHoldZero[i] is 0 when none of input i's numbers is a zero.
    void ReadPlainRows(std::size_t first, std::size_t count, double* const* buffers,
                       const double** columns, std::uint8_t* mayHoldZero,
                       std::uint8_t* plain) const;

    // One per bound column, in the Batch's column order.
    const std::vector<Results::ColumnTally>& Tallies() const { return tallies_; }

private:
    // A column's arrays, read once per row: null where the column has none.
    struct Binding {
        int slot;
        const double* numbers;
        const std::string_view* texts;
        const std::uint8_t* absent;
        std::int32_t columnIndex;
        // A numeric field with nothing declared that a number could hit:
        // every number but NaN, and every plain decimal text, goes in as
        // it is.
        bool plainField;
    };
    struct SlotField {
        const ScoreDictVar* field = nullptr;
        bool numeric = false;         // numbers go in as they are
        bool numberNeedsTest = false; // declared values or intervals a number could hit
    };

    // One binding's part of ReadPlainRows; returns where its numbers are.
    // input and buffer are null for a column that only needs to be plain.
    const double* ReadPlainColumn(const Binding& binding, const ScoreDictVar* input,
                                  std::size_t first, std::size_t count, double* buffer,
                                  bool& mayHoldZero, std::uint8_t* plain) const;
    bool SetPlainNumber(const Binding& binding, std::string_view text);
    void SetNumber(std::size_t b, std::size_t row, double x);
    void SetText(std::size_t b, std::size_t row, std::string_view text);
    void SetTextValue(std::size_t b, std::size_t row);
    // Tallies the value the record now holds when its field declares it
    // missing or refuses it.
    void CheckDeclared(std::size_t b, std::size_t row);
    void NoteAbsent(std::size_t b, std::size_t row);
    void NoteInvalid(std::size_t b, std::size_t row);

    BaseCaseRecord& record_;
    std::vector<SlotField> slots_;
    std::vector<Binding> bindings_;
    std::vector<Results::ColumnTally> tallies_; // per binding
    // Per binding, the plan input it holds, or -1 (BindPlainRows).
    std::vector<int> planInputOf_;
    std::vector<const ScoreDictVar*> planInputs_;
    std::int32_t firstInvalid_ = -1;            // in the row being set
    std::string text_; // reused, so that a text costs no allocation
};

} // namespace quillon::api
