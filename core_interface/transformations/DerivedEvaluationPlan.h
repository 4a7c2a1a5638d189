#pragma once
// The order in which the derived fields of one TransformationDictionary are
// computed: every field after the derived fields it reads. A field can be
// computed with just the fields it depends on, found by one backward sweep
// over the order, with no recursion and no allocation per case. Like the
// model that uses it, a plan computes one case at a time.

#include "core_interface/records/ScoreCaseRecord.h"

#include <cstddef>
#include <vector>

class TransformVar;

class DerivedEvaluationPlan {
public:
    // inputs[i] holds the positions in order of the derived fields that
    // order[i] reads; each is below i.
    void Reset(std::vector<const TransformVar*> order,
               std::vector<std::vector<std::size_t>> inputs);

    const std::vector<const TransformVar*>& GetOrder() const { return order_; }
    // Computes every field for the case.
    void ComputeAll(const ScoreCaseRecord* record) const;
    // Computes, for the case, the derived fields that the field at position
    // depends on, directly or not; not the field itself.
    void ComputeInputsOf(std::size_t position, const ScoreCaseRecord* record) const;

private:
    std::vector<const TransformVar*> order_;
    std::vector<std::vector<std::size_t>> inputs_;
    mutable std::vector<char> needed_;
};
