#pragma once
// A model's scoring of whole runs of plain rows at once, for a host that
// holds its cases as columns: what the model computes per case, with no
// case record, value objects or result object in between. The host sends
// every row that is not plain (an absent or declared value, a zero, a value
// that is not a finite number) through the per-case GetScore, which stays
// the reference: a plan gives the same bits for the rows it is given.
//
// Only virtual members, so that a host that opens the plug-in at run time
// calls it without linking against it.

#include <cstddef>
#include <cstdint>
#include <vector>

class ScoreDictVar;

namespace MCQuillon_931 {

class RowBlockPlan {
public:
    // Row r's numbers go to predicted[r], stdDev[r], lower[r], upper[r].
    struct Outputs {
        double* predicted;
        double* stdDev;
        double* lower;
        double* upper;
    };

    RowBlockPlan() = default;
    RowBlockPlan(const RowBlockPlan&) = delete;
    RowBlockPlan& operator=(const RowBlockPlan&) = delete;
    virtual ~RowBlockPlan() = default;

    // Whether the model, as it is set now, scores plain rows through the
    // plan; a model changed since it was read may no longer.
    virtual bool Applies() const = 0;
    // The fields a row's inputs are read from, in the order ScoreRows takes
    // them; valid while Applies() holds.
    virtual const std::vector<const ScoreDictVar*>& Inputs() const = 0;
    // Scores `rows` rows whose input i is inputs[i][r]: each a finite
    // number (zeros included) that is not the system-missing value, as the
    // case record would hold it; mayHoldZero[i] is 0 when none of input i's
    // numbers is a zero of either sign (1: some may be). In prediction-only mode only predicted is
    // written. A row whose numbers would need more than the plan does
    // (a variance that is not finite) gets NaN in all four outputs, so the
    // host scores it case by case.
    virtual void ScoreRows(std::size_t rows, const double* const* inputs,
                           const std::uint8_t* mayHoldZero, const Outputs& outputs) const = 0;
};

} // namespace MCQuillon_931
