#pragma once
// Step 8a compiled for parameters whose PPMatrix cells are all covariate
// exponents held as numbers: per parameter, its cells as (predictor,
// exponent cell) in predictor order, in flat arrays, so that a case's
// design values are tight loops over plain numbers. The exponents are read
// from their cells on every case, as the general steps do.

#include "core_interface/values/NumericValue.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace MCQuillon_931 {

class CovariateTerms {
public:
    void Clear() {
        parameters_.clear();
        terms_.clear();
        singles_.clear();
    }
    // Begins the next parameter; its terms follow.
    void AddParameter(double weight) {
        const auto begin = static_cast<std::uint32_t>(terms_.size());
        parameters_.push_back({weight, nullptr, -1, begin, begin});
    }
    // Only after AddParameter.
    void AddTerm(int predictor, const NumericValue* exponent) {
        terms_.push_back({predictor, exponent});
        Parameter& parameter = parameters_.back();
        parameter.end = static_cast<std::uint32_t>(terms_.size());
        // A parameter of one term, the common case, is answered without
        // walking the list.
        const bool single = parameter.end - parameter.begin == 1;
        parameter.single = single ? predictor : -1;
        parameter.exponent = single ? exponent : nullptr;
        singles_.clear();
    }
    // Ends the compilation: when every parameter is a single term, they
    // are also kept as one flat list for LinearSum.
    void Finish() {
        singles_.clear();
        for (const Parameter& parameter : parameters_) {
            if (parameter.single < 0) {
                singles_.clear();
                return;
            }
            singles_.push_back({parameter.exponent, parameter.weight, parameter.single});
        }
    }
    std::size_t ParameterCount() const { return parameters_.size(); }

    // Step 8a for parameter i over the case's numbers: the product of the
    // covariates' powers, 0 as soon as one covariate is 0.
    double Design(std::size_t i, const double* numbers) const {
        const Parameter& parameter = parameters_[i];
        if (parameter.single >= 0) {
            return Power(numbers[parameter.single], parameter.exponent->GetDoubleValue(), 1.0);
        }
        double x = 1.0;
        for (std::uint32_t t = parameter.begin; t < parameter.end; ++t) {
            const double v = numbers[terms_[t].predictor];
            // Stopping at the first 0 also keeps a later overflowing power
            // from turning it into NaN.
            if (v == 0.0) {
                return 0.0;
            }
            x = Power(v, terms_[t].exponent->GetDoubleValue(), x);
        }
        return x;
    }

    // The sum of Design(i) times the weight of parameter i, added in
    // parameter order.
    double WeightedSum(const double* numbers) const {
        double sum = 0.0;
        if (!singles_.empty() && LinearSum(numbers, sum)) {
            return sum;
        }
        return BlockSum(numbers);
    }
    // WeightedSum by Design, out of line: the common case above stays small
    // in its callers.
    double BlockSum(const double* numbers) const;

    // WeightedSum of a plan of single terms, the common case, while each
    // exponent reads 1: then each design is the covariate's number itself
    // (a 0 that Design gives for -0 adds the same to a sum that starts at
    // +0). False, and sum untouched, when an exponent is another number.
    bool LinearSum(const double* numbers, double& sum) const {
        double linear = 0.0;
        for (const Single& single : singles_) {
            if (single.exponent->GetDoubleValue() != 1.0) {
                return false;
            }
            linear += numbers[single.predictor] * single.weight;
        }
        sum = linear;
        return true;
    }

    // Design(i) of every parameter of a plan of single terms into
    // designs[i], while each exponent reads 1 (the covariate's number
    // itself, whose sign of 0 no caller tells apart); false otherwise.
    bool LinearDesigns(const double* numbers, double* designs) const {
        if (singles_.empty()) {
            return false;
        }
        for (const Single& single : singles_) {
            if (single.exponent->GetDoubleValue() != 1.0) {
                return false;
            }
            *designs++ = numbers[single.predictor];
        }
        return true;
    }

private:
    static constexpr std::size_t kBlock = 32;

    // sum plus Design(i) times the weight of parameter i, for the count
    // parameters from first on, in order.
    double addBlock(double sum, std::size_t first, std::size_t count,
                    const double* numbers) const {
        double designs[kBlock];
        for (std::size_t i = 0; i < count; ++i) {
            designs[i] = Design(first + i, numbers);
        }
        for (std::size_t i = 0; i < count; ++i) {
            sum += designs[i] * parameters_[first + i].weight;
        }
        return sum;
    }

    // x times v to the power e, as one step of the design: 0 when v is 0;
    // x unchanged when e is not above 0. The general steps skip the factor
    // when v is 1; multiplying by v or by pow(1, e), both exactly 1, leaves
    // x as it is too.
    static double Power(double v, double e, double x) {
        if (v == 0.0) {
            return 0.0;
        }
        if (e == 1.0) {
            return x * v;
        }
        return e > 0.0 ? x * std::pow(v, e) : x;
    }

    struct Term {
        int predictor;
        const NumericValue* exponent;
    };
    struct Parameter {
        double weight;
        // The one term's exponent cell and predictor, or null and -1.
        const NumericValue* exponent;
        int single;
        std::uint32_t begin;
        std::uint32_t end;
    };
    struct Single {
        const NumericValue* exponent;
        double weight;
        int predictor;
    };
    std::vector<Parameter> parameters_;
    std::vector<Term> terms_;
    // Every parameter's single term, after Finish; empty when one has
    // another number of terms.
    std::vector<Single> singles_;
};

} // namespace MCQuillon_931
