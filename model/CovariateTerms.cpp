#include "model/CovariateTerms.h"

namespace MCQuillon_931 {

double CovariateTerms::BlockSum(const double* numbers) const {
    // The designs go through a block on the stack before they are added: a
    // running sum that lives across the calls to pow is kept in memory, and
    // every addition waits on a store. One block, the common case, starts
    // its sum after the calls.
    if (parameters_.size() <= kBlock) {
        return addBlock(0.0, 0, parameters_.size(), numbers);
    }
    double sum = 0.0;
    for (std::size_t first = 0; first < parameters_.size(); first += kBlock) {
        sum = addBlock(sum, first, std::min(kBlock, parameters_.size() - first), numbers);
    }
    return sum;
}

} // namespace MCQuillon_931
