/*
 * Puts the derived fields in an order in which each comes after those it reads, and then computes
 * them case by case into one reusable record. The fields must have their expressions before
 * PrepareEvaluation, which builds the plan and tells each field its position in it.
 * SetUpDerivedCaseRecord does that and also makes the record, without which
 * GetValuesForDerivedVars returns null. Two numberings are in use: entry order for the record and
 * computing order for the plan.
 */
#include "core_interface/transformations/TransformationDictionary.h"

#include "core_interface/transformations/DerivedCaseRecord.h"
#include "core_interface/errors/ErrorFormater.h"
#include "core_interface/errors/ReadingError.h"
#include "core_interface/transformations/TransformVar.h"

#include <deque>
#include <unordered_map>

struct TransformationDictionary::Impl {
    // Each field refers to its own position here.
    DerivedEvaluationPlan plan;
    UserFunctions functions;
    std::unique_ptr<DerivedCaseRecord> record;
};

namespace {

// Keeps entry order, on which the record's positions depend.
std::vector<TransformVar*> derivedFieldsOf(const std::vector<ScoreDictVar*>& vars) {
    std::vector<TransformVar*> fields;
    fields.reserve(vars.size());
    for (ScoreDictVar* var : vars) {
        if (var->IsDerived())
            fields.push_back(static_cast<TransformVar*>(var));
    }
    return fields;
}

} // namespace

TransformationDictionary::TransformationDictionary() : impl_(std::make_unique<Impl>()) {}

TransformationDictionary::~TransformationDictionary() = default;

void TransformationDictionary::PrepareEvaluation() {
    const std::vector<TransformVar*> fields = derivedFieldsOf(GetVars());
    std::unordered_map<const ScoreDictVar*, std::size_t> positionOf;
    for (std::size_t i = 0; i < fields.size(); ++i)
        positionOf.emplace(fields[i], i);

    // Kahn's topological sort, taking ready fields in entry order; it needs
    // no recursion, so a long chain of references cannot exhaust the stack.
    std::vector<std::size_t> waitingFor(fields.size(), 0);
    std::vector<std::vector<std::size_t>> readers(fields.size());
    std::vector<const ScoreDictVar*> inputs;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        inputs.clear();
        if (const DerivedExpression* expression = fields[i]->GetExpression())
            expression->CollectInputs(inputs);
        for (const ScoreDictVar* input : inputs) {
            const auto found = positionOf.find(input);
            // Only derived fields of this dictionary have a place in the order; other inputs put
            // no wait on the reader.
            if (found == positionOf.end())
                continue;
            // A field read twice is counted twice and listed twice as a reader, so the countdown
            // below still ends at zero.
            ++waitingFor[i];
            readers[found->second].push_back(i);
        }
    }
    std::deque<std::size_t> ready;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (waitingFor[i] == 0)
            ready.push_back(i);
    }
    std::vector<std::size_t> order;
    order.reserve(fields.size());
    while (!ready.empty()) {
        const std::size_t next = ready.front();
        ready.pop_front();
        order.push_back(next);
        for (std::size_t reader : readers[next]) {
            if (--waitingFor[reader] == 0)
                ready.push_back(reader);
        }
    }
    // A field on a cycle waits for itself in the end and never reaches zero. The check comes
    // before the plan is touched, so no field is given a position from an incomplete order.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (waitingFor[i] != 0) {
            ThrowReadingError(ScoreContext::ErrorFormater::ERR_DERIVED_FIELD_CYCLE,
                              {fields[i]->GetName()});
        }
    }
    // The plan wants inputs as positions in computing order. If field 0 reads field 1 and field 2
    // reads nothing, order is 1, 2, 0 and positionInOrder is 2, 0, 1, so the entry at position 2
    // lists input 0.
    std::vector<std::size_t> positionInOrder(fields.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        positionInOrder[order[i]] = i;
    std::vector<const TransformVar*> ordered;
    std::vector<std::vector<std::size_t>> orderedInputs(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        ordered.push_back(fields[order[i]]);
        for (std::size_t reader : readers[order[i]])
            orderedInputs[positionInOrder[reader]].push_back(i);
    }
    impl_->plan.Reset(std::move(ordered), std::move(orderedInputs));
    // The plan lives in the heap-allocated Impl, so its address stays the same as long as the
    // dictionary lives.
    for (std::size_t i = 0; i < order.size(); ++i)
        fields[order[i]]->SetEvaluationPlan(&impl_->plan, i);
}

void TransformationDictionary::SetUpDerivedCaseRecord() {
    PrepareEvaluation();
    const std::vector<TransformVar*> fields = derivedFieldsOf(GetVars());
    // The case index has to equal the field's place in the vector given to the record below, which
    // is entry order and not computing order.
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetCaseIndex(static_cast<int>(i));
    impl_->record = std::make_unique<DerivedCaseRecord>(
        std::vector<const TransformVar*>(fields.begin(), fields.end()));
}

const ScoreCaseRecord*
TransformationDictionary::GetValuesForDerivedVars(const ScoreCaseRecord* record,
                                                  const ScoreDictionary*) const {
    if (!impl_->record)
        return nullptr;
    // All fields are computed before the record is refreshed, so that it does not mix values of
    // two cases.
    impl_->plan.ComputeAll(record);
    impl_->record->Refresh();
    return impl_->record.get();
}

// Appends, so functions adopted by earlier calls are kept.
void TransformationDictionary::AdoptFunctions(UserFunctions functions) {
    for (auto& function : functions)
        impl_->functions.push_back(std::move(function));
}

const UserFunctions& TransformationDictionary::GetFunctions() const {
    return impl_->functions;
}
