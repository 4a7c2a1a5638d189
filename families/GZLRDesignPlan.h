#pragma once
// The generalized linear model's design for its response, compiled when
// the model is finished or its PPMatrix cells change: each parameter that
// has an estimate, with its cells in flat arrays, so that a case forms its
// design values, the list of those not 0 and eta in one loop. The rule is
// step 8a's: a factor's cell must equal the case's value object, a
// covariate is raised to its cell's exponent (read from the cell on every
// case, since the matrix hands out writable cells), and a design stops at
// the first 0.

#include "core_interface/values/NumericValue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ScoreValue;

namespace MCQuillon_931 {

class GZLRDesignPlan {
public:
    void Clear() {
        parameters_.clear();
        terms_.clear();
    }
    // Begins parameter index (in ascending order) with its estimate; its
    // cells follow in predictor order.
    void AddParameter(int index, double beta);
    void AddFactorTerm(int predictor, const ScoreValue* level);
    void AddCovariateTerm(int predictor, const NumericValue* exponent);

    // Over the planned parameters in order: each design value is written
    // at its parameter's index in design, the indices of those not 0 are
    // listed in nonzero (cleared first), and the sum of design value times
    // estimate over them is returned, added in parameter order. values are
    // the case's value objects, numbers their numbers, by predictor.
    double Eta(const ScoreValue* const* values, const double* numbers, double* design,
               std::vector<int>& nonzero) const;

private:
    struct Term {
        int predictor;
        // The factor's level, or null for a covariate.
        const ScoreValue* level;
        const NumericValue* exponent;
    };
    struct Parameter {
        int index;
        double beta;
        // The covariate of a parameter of that one cell, the common case,
        // answered without walking the list; else -1.
        int single;
        const NumericValue* exponent;
        std::uint32_t begin;
        std::uint32_t end;
    };
    double designOf(const Parameter& parameter, const ScoreValue* const* values,
                    const double* numbers) const;

    std::vector<Parameter> parameters_;
    std::vector<Term> terms_;
};

} // namespace MCQuillon_931
