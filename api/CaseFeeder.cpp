#include "api/CaseFeeder.h"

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
    std::from_chars_result end = std::from_chars(text.data(), text.data() + text.size(), x);
    return end.ec == std::errc() && end.ptr == text.data() + text.size();
}

bool IsAbsent(const Batch::Column& column, std::size_t row) {
    return !column.absent.empty() && column.absent[row] != 0;
}

} // namespace

CaseFeeder::CaseFeeder(BaseCaseRecord& record, const ScoreDictionary& dictionary)
    : record_(record), numericSlot_(static_cast<std::size_t>(record.GetNumSlots()), false) {
    for (int slot = 0; slot < record_.GetNumSlots(); ++slot) {
        const ScoreDictVar* field = dictionary.GetVar(record_.GetName(slot));
        numericSlot_[static_cast<std::size_t>(slot)] =
            field != nullptr && field->GetType() == ScoreDictVar::VAR_NUMERIC;
    }
}

void CaseFeeder::Bind(const Batch& cases) {
    bindings_.clear();
    record_.SetAllAbsent();
    std::vector<const Batch::Column*> columnOfSlot(numericSlot_.size(), nullptr);
    for (const Batch::Column& column : cases.Columns()) {
        const int slot = record_.GetIndex(column.name);
        if (slot < 0)
            continue;
        const Batch::Column*& bound = columnOfSlot[static_cast<std::size_t>(slot)];
        if (bound != nullptr)
            throw Error(Error::Kind::InvalidArgument, 0,
                        "the batch has two columns named " + column.name +
                            ": the field's value would depend on which one wins");
        bound = &column;
        bindings_.push_back({slot, &column});
    }
}

void CaseFeeder::SetRow(std::size_t row) {
    for (const Binding& binding : bindings_) {
        const Batch::Column& column = *binding.column;
        if (IsAbsent(column, row))
            record_.SetAbsent(binding.slot);
        else if (!column.numbers.empty())
            SetNumber(binding.slot, column.numbers[row]);
        else
            SetText(binding.slot, column.texts[row]);
    }
}

void CaseFeeder::SetNumber(int slot, double x) {
    if (std::isnan(x)) {
        record_.SetAbsent(slot);
        return;
    }
    if (numericSlot_[static_cast<std::size_t>(slot)]) {
        record_.SetNumber(slot, x);
        return;
    }
    // A text or date-time field reads the number's shortest text.
    char buffer[32];
    std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, x);
    text_.assign(buffer, end.ptr);
    record_.SetText(slot, text_);
}

void CaseFeeder::SetText(int slot, std::string_view text) {
    if (text.empty()) {
        record_.SetAbsent(slot);
        return;
    }
    double x = 0;
    if (numericSlot_[static_cast<std::size_t>(slot)] && ReadPlainNumber(text, x)) {
        record_.SetNumber(slot, x);
        return;
    }
    // A text that does not convert stays in the record as text, which the
    // field refuses as invalid: scoring decides what follows.
    text_.assign(text);
    record_.SetText(slot, text_);
}

} // namespace quillon::api
