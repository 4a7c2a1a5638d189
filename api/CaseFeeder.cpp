#include "api/CaseFeeder.h"

#include "api/DecimalText.h"
#include "core_interface/values/NumericValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>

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

// An input the per-case reading takes as it is: finite and not the
// system-missing number. NaN fails every comparison.
bool PlainInput(double x) {
    return x > NumericValue::GetSysmisValue() && x <= std::numeric_limits<double>::max();
}

// What a block of an input's numbers holds: whether each is a PlainInput,
// and whether any is a zero of either sign.
struct BlockTest {
    bool allPlain;
    bool anyZero;
};

// Two numbers at a time where the processor's vector comparisons are at
// hand (the compiler does not vectorise the scalar comparisons by itself).
BlockTest TestBlock(const double* numbers, std::size_t count) {
    std::size_t r = 0;
    BlockTest test{true, false};
#if defined(__SSE2__)
    const __m128d sysmis = _mm_set1_pd(NumericValue::GetSysmisValue());
    const __m128d maximum = _mm_set1_pd(std::numeric_limits<double>::max());
    const __m128d zero = _mm_setzero_pd();
    __m128d passed = _mm_cmpeq_pd(zero, zero);
    __m128d zeros = zero;
    for (; r + 2 <= count; r += 2) {
        const __m128d x = _mm_loadu_pd(numbers + r);
        passed = _mm_and_pd(passed,
                            _mm_and_pd(_mm_cmpgt_pd(x, sysmis), _mm_cmple_pd(x, maximum)));
        zeros = _mm_or_pd(zeros, _mm_cmpeq_pd(x, zero));
    }
    test = {_mm_movemask_pd(passed) == 3, _mm_movemask_pd(zeros) != 0};
#endif
    for (; r < count; ++r) {
        test.allPlain &= PlainInput(numbers[r]);
        test.anyZero |= numbers[r] == 0.0;
    }
    return test;
}

// Whether none of the count numbers is NaN, two at a time as TestBlock.
bool NoneNaN(const double* numbers, std::size_t count) {
    std::size_t r = 0;
    bool all = true;
#if defined(__SSE2__)
    __m128d passed = _mm_cmpeq_pd(_mm_setzero_pd(), _mm_setzero_pd());
    for (; r + 2 <= count; r += 2) {
        const __m128d x = _mm_loadu_pd(numbers + r);
        passed = _mm_and_pd(passed, _mm_cmpord_pd(x, x));
    }
    all = _mm_movemask_pd(passed) == 3;
#endif
    for (; r < count; ++r)
        all &= !std::isnan(numbers[r]);
    return all;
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

void CaseFeeder::ReadPlainRows(std::size_t first, std::size_t count, double* const* buffers,
                               const double** columns, std::uint8_t* mayHoldZero,
                               std::uint8_t* plain) const {
    std::fill_n(plain, count, std::uint8_t{1});
    for (std::size_t b = 0; b < bindings_.size(); ++b) {
        const int input = planInputOf_[b];
        bool zero = false;
        if (input < 0) {
            ReadPlainColumn(bindings_[b], nullptr, first, count, nullptr, zero, plain);
            continue;
        }
        const auto i = static_cast<std::size_t>(input);
        columns[i] =
            ReadPlainColumn(bindings_[b], planInputs_[i], first, count, buffers[i], zero, plain);
        mayHoldZero[i] = zero ? 1 : 0;
    }
}

// The tests SetRow makes of a value, without the record: each kind of
// column in a loop of its own, with no branch per row in the common ones.
// A numeric column the record takes as it is is read in place.
const double* CaseFeeder::ReadPlainColumn(const Binding& binding, const ScoreDictVar* input,
                                          std::size_t first, std::size_t count,
                                          double* __restrict buffer, bool& mayHoldZero,
                                          std::uint8_t* __restrict plain) const {
    const double* values = buffer;
    mayHoldZero = false;
    if (binding.numbers != nullptr) {
        const double* __restrict numbers = binding.numbers + first;
        // Nearly every block passes throughout, and then no flag changes.
        if (input == nullptr) {
            if (!NoneNaN(numbers, count))
                for (std::size_t r = 0; r < count; ++r)
                    plain[r] &= !std::isnan(numbers[r]);
        } else if (input->GetOutlierTreatment() != ScoreDictVar::OUTLIER_AS_EXTREME) {
            const BlockTest test = TestBlock(numbers, count);
            if (!test.allPlain)
                for (std::size_t r = 0; r < count; ++r)
                    plain[r] &= PlainInput(numbers[r]);
            mayHoldZero = test.anyZero;
            values = numbers;
        } else {
            for (std::size_t r = 0; r < count; ++r) {
                // The record takes NaN as absent and never clamps it.
                buffer[r] = input->ApplyOutlierTreatment(numbers[r]);
                plain[r] &= !std::isnan(numbers[r]) && PlainInput(buffer[r]);
                mayHoldZero |= buffer[r] == 0.0;
            }
        }
    } else {
        // Kept in registers, not read back through the references per cell.
        double scratch = 0.0;
        bool zero = false;
        const bool clamps =
            input != nullptr && input->GetOutlierTreatment() == ScoreDictVar::OUTLIER_AS_EXTREME;
        for (std::size_t r = 0; r < count; ++r) {
            const std::string_view text = binding.texts[first + r];
            double& x = buffer != nullptr ? buffer[r] : scratch;
            if (text.empty() || !ReadPlainNumber(text, x)) {
                plain[r] = 0;
            } else if (input != nullptr) {
                if (clamps)
                    x = input->ApplyOutlierTreatment(x);
                plain[r] &= PlainInput(x);
                zero |= x == 0.0;
            }
        }
        mayHoldZero = zero;
    }
    if (binding.absent != nullptr) {
        const std::uint8_t* __restrict absent = binding.absent + first;
        for (std::size_t r = 0; r < count; ++r)
            plain[r] &= absent[r] == 0;
    }
    return values;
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
