#pragma once
// A covariate raised to a whole power as the general linear design forms
// it: v multiplied in `times` times (a whole number above 0). Past a few
// dozen factors the loop gives way to pow, so that a huge exponent in a
// document cannot stall scoring. The general steps and the compiled design
// plan both call this, so their products are the same bits.

#include <cmath>

namespace MCQuillon_931 {

inline double RepeatedProduct(double v, double times) {
    constexpr double kLoopLimit = 64.0;
    if (times > kLoopLimit) {
        return std::pow(v, times);
    }
    double product = v;
    for (double i = 1.0; i < times; i += 1.0) {
        product *= v;
    }
    return product;
}

} // namespace MCQuillon_931
