#pragma once
// The general linear model's design compiled when the model is finished:
// each parameter that has an estimate, with its factor levels and covariate
// exponents in flat arrays, so that a case forms its design values, the
// parameters it has and its prediction in one tight loop over plain
// numbers. The rule is the general steps' one: factor levels and zero are
// compared with the core's tolerance, and a covariate is raised to the
// whole number at or above its exponent.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MCQuillon_931 {

class GLRDesignPlan {
public:
    void Clear() {
        parameters_.clear();
        terms_.clear();
    }
    // Begins parameter index (in ascending order) with its estimate; its
    // terms follow, in the order the design multiplies them.
    void AddParameter(int index, double beta);
    void AddFactorTerm(int predictor, double level);
    void AddCovariateTerm(int predictor, double exponent);
    std::size_t ParameterCount() const { return parameters_.size(); }

    // The design value of planned parameter i over the predictors' numbers.
    double Design(std::size_t i, const double* values) const;

    // Over the planned parameters in order: each design value that is not 0
    // is written at its parameter's index in design and the index appended
    // to inCase (cleared first); returns the sum of beta times those design
    // values, added in parameter order.
    double Predict(const double* values, double* design, std::vector<int>& inCase) const;

private:
    struct Term {
        int predictor;
        bool factor;
        // The factor's level, or the covariate's exponent.
        double level;
        // ceil(level): how many times the covariate is multiplied in.
        double times;
    };
    struct Parameter {
        int index;
        double beta;
        // The covariate whose value is the whole design (one term to the
        // power 1), or -1.
        int single;
        std::uint32_t begin;
        std::uint32_t end;
    };
    double designOf(const Parameter& parameter, const double* values) const;
    double termsDesign(const Parameter& parameter, const double* values) const;

    std::vector<Parameter> parameters_;
    std::vector<Term> terms_;
};

} // namespace MCQuillon_931
