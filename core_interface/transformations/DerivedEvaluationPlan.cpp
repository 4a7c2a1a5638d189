/*
 * Runs derived fields in dependency order, either all of them or only those a given field needs.
 * Both ways rely on Reset having received an order in which inputs come first, as nothing here
 * checks it.
 */
#include "core_interface/transformations/DerivedEvaluationPlan.h"

#include "core_interface/transformations/TransformVar.h"

#include <algorithm>

void DerivedEvaluationPlan::Reset(std::vector<const TransformVar*> order,
                                  std::vector<std::vector<std::size_t>> inputs) {
    order_ = std::move(order);
    inputs_ = std::move(inputs);
    needed_.assign(order_.size(), 0);
}

void DerivedEvaluationPlan::ComputeAll(const ScoreCaseRecord* record) const {
    for (const TransformVar* field : order_)
        field->Compute(record);
}

void DerivedEvaluationPlan::ComputeInputsOf(std::size_t position,
                                            const ScoreCaseRecord* record) const {
    if (position >= order_.size())
        return;
    // Only marks below position are read, so clearing those is enough.
    std::fill(needed_.begin(), needed_.begin() + position, 0);
    // Inputs lie below the field that reads them, so one sweep downwards
    // marks everything the field depends on.
    for (std::size_t input : inputs_[position])
        needed_[input] = 1;
    // With inputs 1:{0}, 2:{} and 3:{1}, position 3 marks 1, skips 2, then marks 0 through 1;
    // fields 0 and 1 are computed, in that order.
    for (std::size_t i = position; i-- > 0;) {
        if (needed_[i] == 0)
            continue;
        for (std::size_t input : inputs_[i])
            needed_[input] = 1;
    }
    for (std::size_t i = 0; i < position; ++i) {
        if (needed_[i] != 0)
            order_[i]->Compute(record);
    }
}
