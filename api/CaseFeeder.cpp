#include "api/CaseFeeder.h"

#include "api/DecimalText.h"
#include "core_interface/values/NumericValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quillon::api {

namespace {

// A plain decimal number (what nearly every text of a numeric field holds)
// is read here; anything else (blanks, INF, a sign +, a bad text) goes
// through the core's own conversion.
bool ReadPlainNumber(std::string_view text, double& x) {
    const char last = text.back();
    if (!((last >= '0' && last <= '9') || last == '.') || text.front() == '+' ||
        text.front() == ' ')
        return false;
    return ReadDecimalText(text, x);
}

template <typename T>
const T* DataOrNull(std::span<const T> values) {
    return values.empty() ? nullptr : values.data();
}

void Count(std::size_t& count, std::size_t& firstRow, std::size_t row) {
    if (count++ == 0)
        firstRow = row;
}

} // namespace

CaseFeeder::CaseFeeder(BaseCaseRecord& record, const ScoreDictionary& dictionary)
    : record_(record), slots_(static_cast<std::size_t>(record.GetNumSlots())) {
    for (int slot = 0; slot < record_.GetNumSlots(); ++slot) {
        const ScoreDictVar* field = dictionary.GetVar(record_.GetName(slot));
        slots_[static_cast<std::size_t>(slot)] = {
            field, field != nullptr && field->GetType() == ScoreDictVar::VAR_NUMERIC,
            field != nullptr && !field->IsPlainNumeric()};
    }
}

void CaseFeeder::Bind(const Batch& cases) {
    bindings_.clear();
    tallies_.clear();
    record_.SetAllAbsent();
    std::vector<const Batch::Column*> columnOfSlot(slots_.size(), nullptr);
    const std::vector<Batch::Column>& columns = cases.Columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Batch::Column& column = columns[c];
        const int slot = record_.GetIndex(column.name);
        if (slot < 0)
            continue;
        const Batch::Column*& bound = columnOfSlot[static_cast<std::size_t>(slot)];
        if (bound != nullptr)
            throw Error(Error::Kind::InvalidArgument, 0,
                        "the batch has two columns named " + column.name +
                            ": the field's value would depend on which one wins");
        bound = &column;
        const SlotField& use = slots_[static_cast<std::size_t>(slot)];
        bindings_.push_back({slot, DataOrNull(column.numbers), DataOrNull(column.texts),
                             DataOrNull(column.absent), static_cast<std::int32_t>(c),
                             use.numeric && !use.numberNeedsTest});
        Results::ColumnTally tally;
        tally.column = c;
        tally.field = column.name;
        tallies_.push_back(std::move(tally));
    }
}

std::int32_t CaseFeeder::SetRow(std::size_t row) {
    firstInvalid_ = -1;
    for (std::size_t b = 0; b < bindings_.size(); ++b) {
        const Binding& binding = bindings_[b];
        if (binding.absent != nullptr && binding.absent[row] != 0) {
            record_.SetAbsent(binding.slot);
            NoteAbsent(b, row);
        } else if (binding.numbers != nullptr) {
            const double x = binding.numbers[row];
            if (binding.plainField && !std::isnan(x))
                record_.SetNumber(binding.slot, x);
            else
                SetNumber(b, row, x);
        } else if (!SetPlainNumber(binding, binding.texts[row])) {
            SetText(b, row, binding.texts[row]);
        }
    }
    return firstInvalid_;
}

bool CaseFeeder::BindPlainRows(const std::vector<const ScoreDictVar*>& inputs) {
    planInputs_ = inputs;
    planInputOf_.assign(bindings_.size(), -1);
    for (const Binding& binding : bindings_)
        if (!binding.plainField)
            return false;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const int slot = record_.GetIndex(inputs[i]->GetName());
        // The record must hold the very field the model reads.
        if (slot < 0 || slots_[static_cast<std::size_t>(slot)].field != inputs[i])
            return false;
        std::size_t b = 0;
        while (b < bindings_.size() && bindings_[b].slot != slot)
            ++b;
        // An input without a column is absent in every row.
        if (b == bindings_.size())
            return false;
        planInputOf_[b] = static_cast<int>(i);
    }
    return true;
}

void CaseFeeder::ReadPlainRows(std::size_t first, std::size_t count, double* const* columns,
                               std::uint8_t* plain) const {
    std::fill_n(plain, count, std::uint8_t{1});
    for (std::size_t b = 0; b < bindings_.size(); ++b) {
        const int input = planInputOf_[b];
        ReadPlainColumn(bindings_[b], input < 0 ? nullptr : planInputs_[static_cast<std::size_t>(input)],
                        first, count, input < 0 ? nullptr : columns[input], plain);
    }
}

// The tests SetRow makes of a value, in the same order, without the record.
void CaseFeeder::ReadPlainColumn(const Binding& binding, const ScoreDictVar* input,
                                 std::size_t first, std::size_t count, double* to,
                                 std::uint8_t* plain) const {
    double scratch = 0.0;
    for (std::size_t r = 0; r < count; ++r) {
        const std::size_t row = first + r;
        double& x = to != nullptr ? to[r] : scratch;
        bool present = binding.absent == nullptr || binding.absent[row] == 0;
        if (!present) {
            x = 1.0;
        } else if (binding.numbers != nullptr) {
            x = binding.numbers[row];
            present = !std::isnan(x);
        } else {
            const std::string_view text = binding.texts[row];
            present = !text.empty() && ReadPlainNumber(text, x);
        }
        if (input != nullptr && present) {
            x = input->ApplyOutlierTreatment(x);
            // The per-case design skips a zero (signed zeros, 0 * inf) and
            // tests a value that is not finite or system-missing.
            present = x != 0.0 && std::isfinite(x) && !NumericValue::IsSystemMissingValue(x);
        }
        plain[r] &= present ? 1 : 0;
    }
}

// The common case, kept in the row loop: a plain decimal text of a numeric
// field with nothing declared that the number could hit.
bool CaseFeeder::SetPlainNumber(const Binding& binding, std::string_view text) {
    double x = 0;
    if (!binding.plainField || text.empty() || !ReadPlainNumber(text, x))
        return false;
    record_.SetNumber(binding.slot, x);
    return true;
}

void CaseFeeder::SetNumber(std::size_t b, std::size_t row, double x) {
    const int slot = bindings_[b].slot;
    if (std::isnan(x)) {
        record_.SetAbsent(slot);
        NoteAbsent(b, row);
        return;
    }
    const SlotField& use = slots_[static_cast<std::size_t>(slot)];
    if (use.numeric) {
        record_.SetNumber(slot, x);
        if (use.numberNeedsTest)
            CheckDeclared(b, row);
        return;
    }
    // A text or date-time field reads the number's shortest text.
    char buffer[32];
    std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, x);
    text_.assign(buffer, end.ptr);
    SetTextValue(b, row);
}

void CaseFeeder::SetText(std::size_t b, std::size_t row, std::string_view text) {
    const int slot = bindings_[b].slot;
    if (text.empty()) {
        record_.SetAbsent(slot);
        NoteAbsent(b, row);
        return;
    }
    const SlotField& use = slots_[static_cast<std::size_t>(slot)];
    double x = 0;
    if (use.numeric && ReadPlainNumber(text, x)) {
        record_.SetNumber(slot, x);
        // A finite number needs no test unless the field declares values
        // or intervals that it could hit.
        if (use.numberNeedsTest)
            CheckDeclared(b, row);
        return;
    }
    text_.assign(text);
    SetTextValue(b, row);
}

void CaseFeeder::SetTextValue(std::size_t b, std::size_t row) {
    // A text that does not convert stays in the record as text, which the
    // field refuses as invalid: scoring decides what follows.
    const int slot = bindings_[b].slot;
    if (!record_.SetText(slot, text_))
        NoteInvalid(b, row);
    else if (slots_[static_cast<std::size_t>(slot)].field != nullptr)
        CheckDeclared(b, row);
}

void CaseFeeder::CheckDeclared(std::size_t b, std::size_t row) {
    const auto slot = static_cast<std::size_t>(bindings_[b].slot);
    const ScoreDictVar& field = *slots_[slot].field;
    const ScoreValue* value = record_.GetValues()[slot];
    if (field.IsMissingValue(value))
        NoteAbsent(b, row);
    else if (!field.IsValidValue(value))
        NoteInvalid(b, row);
}

void CaseFeeder::NoteAbsent(std::size_t b, std::size_t row) {
    Results::ColumnTally& tally = tallies_[b];
    Count(tally.absent, tally.firstAbsentRow, row);
}

void CaseFeeder::NoteInvalid(std::size_t b, std::size_t row) {
    Results::ColumnTally& tally = tallies_[b];
    Count(tally.invalid, tally.firstInvalidRow, row);
    if (firstInvalid_ < 0)
        firstInvalid_ = bindings_[b].columnIndex;
}

} // namespace quillon::api
