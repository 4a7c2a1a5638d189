#pragma once
// The numpy arrays a scoring call fills: all numeric columns in one
// (columns x rows) float64 block, so that pandas takes them without a copy;
// the predicted category codes; the status codes.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <quillon/quillon.hpp>

#include <atomic>
#include <cstddef>
#include <vector>
#include <cstdint>

namespace quillon::python {

class ResultArrays {
public:
    // Allocates the arrays; needs the GIL.
    ResultArrays(const Model& model, std::size_t rows);

    // Rows [begin, begin + count) of the arrays, for a scorer to write in
    // place. Any thread.
    ResultSpans Rows(std::size_t begin, std::size_t count) const;
    // Counts the rows of `results` (scored into Rows(...)) whose status is
    // not 0. Any thread.
    void CountUnscored(const Results& results);

    // {"numbers" (in the order of the model's numeric outputs), "category"
    // (None when the result kind has none), "status", "unscored" (rows whose
    // status is not 0)}; needs the GIL.
    pybind11::dict ToDict() const;

private:
    std::size_t rows_;
    std::size_t numberColumns_ = 0;
    bool hasCategory_ = false;
    pybind11::array_t<double> numbers_;
    pybind11::array_t<std::int32_t> category_;
    pybind11::array_t<std::int64_t> status_;
    double* numberData_;
    std::int32_t* categoryData_ = nullptr;
    std::int64_t* statusData_;
    // Counted while each batch's statuses are still in cache, so that the
    // caller need not read the whole column again to learn that all is well.
    std::atomic<std::size_t> unscored_{0};
};

} // namespace quillon::python
